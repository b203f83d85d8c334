# Sourced by the scripts that show Windows programs' windows under Wine:
#   start_display WORK-DIR SIZE NAME
# starts an Xvfb display of SIZE (as "1366x768") on a number of the server's
# choosing, exports DISPLAY and sets display_server to its process, for the
# caller's clean-up to end; NAME says whose display did not start.
start_display() {
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    display_server=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || {
        echo "$3: Xvfb did not start"
        exit 1
    }
    DISPLAY=:$(head -n1 "$1/display")
    export DISPLAY
}

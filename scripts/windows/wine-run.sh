#!/bin/sh
# Runs one of the Windows build's programs under Wine; ctest's emulator.
#   wine-run.sh ENV-FILE PROGRAM [ARGUMENT ...]
# ENV-FILE sets WINEPREFIX and WINEPATH for the build.
. "$1"
shift
export WINEPREFIX WINEPATH
export WINEDEBUG=-all
# Wine keeps the Linux side's QT_* variables from Windows programs; it
# hands them its WINEQT_* ones under the QT_* names instead.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done
# Now and then Wine ends a program before it runs, with no output at all.
# A test run that fails so is repeated by ctest; the listing of a program's
# tests, which ctest asks for before any test runs, is repeated here, as
# listing changes nothing.
case " $* " in
*" --gtest_list_tests"*)
    attempt=1
    while :; do
        listed=$(wine "$@")
        status=$?
        if [ "$status" -eq 0 ] && [ -n "$listed" ]; then
            printf '%s\n' "$listed"
            exit 0
        fi
        if [ "$attempt" -ge 3 ]; then
            printf '%s\n' "$listed"
            exit "$status"
        fi
        attempt=$((attempt + 1))
    done
    ;;
esac
exec wine "$@"

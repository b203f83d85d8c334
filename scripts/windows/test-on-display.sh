#!/usr/bin/env bash
# Runs the window tests whose figures come from the platform's own layout,
# fonts and style under Wine's Windows platform on a display of a laptop's
# size: the other tests run on Qt's offscreen platform, whose fonts and
# metrics are not those a player's Windows desktop gives.
#   scripts/windows/test-on-display.sh BUILD-DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)

tests=(
    'TMoneyGoalTest.EveryRowOfTheTableShowsWholeWhateverTheFonts'
    'OddsChart.WithoutAClimbItKeepsItsLayoutAndShowsItsNoteWhole'
    'TGuideKeysTest.OpensFromTheMenuAndFromF11AsOneSmallToolWindow'
    'TOddsKeyboardTest.*'
    'TOddsLookTest.ControlsThatASeriesLocksLookDisabled'
    'TOddsLookTest.TheModeListsItemsReadAsTheFieldsDo'
    'TOddsLookTest.TheRunsListsScrollBarArrowsShow'
    'TOddsWindowTest.AScreenReaderFindsEveryControlByName'
    'TWindowTest.AScreenReaderFindsEveryFieldAndControlByName'
    'WindowPlacement.*'
)
filter=$(IFS=:; echo "${tests[*]}")

# The prefix's Wine server and desktop, started for the offscreen tests
# without a display, would keep every window of these tests unexposed: they
# end here, before, and again after, before the display they drew on.
end_wine() {
    (. "$build/wine.env" && export WINEPREFIX && wineserver -k && wineserver -w) >/dev/null 2>&1 || true
}
end_wine
work=$(mktemp -d)
display_server=
finish() {
    end_wine
    [ -z "$display_server" ] || kill "$display_server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

. "$root/scripts/windows/xvfb-display.sh"
start_display "$work" 1366x768 test-on-display
export QT_QPA_PLATFORM=windows

run() {
    timeout 600 "$root/scripts/windows/wine-run.sh" "$build/wine.env" \
        "$build/tests/ui/window_tests.exe" --gtest_filter="$filter" --gtest_brief=1
}
# As under ctest, a run that Wine cuts short is tried once more.
run || run

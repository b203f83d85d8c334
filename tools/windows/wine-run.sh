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
exec wine "$@"

#!/usr/bin/env bash
# Compiles the locales the tests run under (a comma and a dot as decimal
# separator), only those the machine lacks. Needs the "locales" package.
set -euo pipefail

locales=(ru_RU de_DE en_US)

installed=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
for name in "${locales[@]}"; do
    if ! grep -qx "$(echo "$name" | tr '[:upper:]' '[:lower:]').utf8" <<<"$installed"; then
        echo "Generating locale $name.UTF-8"
        "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
done

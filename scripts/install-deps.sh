#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libcurl4-openssl-dev
          ca-certificates qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev
          libqcustomplot-dev libpcg-cpp-dev
          dpkg-dev file desktop-file-utils appstream locales "$@")

# The update tests' local https server makes its certificate and speaks TLS
# through OpenSSL.
packages+=(libssl-dev)

# The stand-in for the windows' fonts, with the widths their fixed layouts
# were made for: the layout tests and the README's pictures need it.
packages+=(fonts-liberation2)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Velatra.
set -euo pipefail
packages=(cmake g++ ninja-build libgtest-dev qt6-base-dev libboost-math-dev
          fonts-noto-cjk xvfb xauth mousepad qt6-translations-l10n clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

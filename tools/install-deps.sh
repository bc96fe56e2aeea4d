#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Velatra.
set -euo pipefail
packages=(cmake g++ ninja-build libgtest-dev qt6-base-dev libboost-math-dev
          fonts-noto-cjk xvfb xauth vim-gtk3 qt6-translations-l10n clang-format)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The data editor (gvim) reads a file that is not UTF-8 as code page 932 and
# writes it back the same way, CR LF kept; UTF-8 files open as before.
editor_setting='set fileencodings=ucs-bom,utf-8,cp932,latin1'
if ! grep -qxF "$editor_setting" /etc/vim/vimrc.local 2>/dev/null; then
  echo "$editor_setting" | "${sudo_cmd[@]}" tee -a /etc/vim/vimrc.local >/dev/null
fi

#!/usr/bin/env bash
# Installs the Debian packages that building, testing, fuzzing and running need, only
# those that are missing. Needs root (or sudo).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev zlib1g-dev
  qt6-base-dev libgl-dev libcups2-dev libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic fontconfig qt6-translations-l10n xdg-utils
  xvfb xdotool ghostscript openbox libx11-dev desktop-file-utils
  cups cups-client printer-driver-cups-pdf xclip poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs, through apt, every Debian package the project needs that is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev libarchive-dev
  unar  # extracts the RAR 3 update packages that libarchive 3.6.2 unpacks wrongly
  gstreamer1.0-plugins-good  # plays the firm videos (Motion-JPEG in AVI) through Qt Multimedia
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation
  cups cups-client printer-driver-cups-pdf  # a real print queue for the printing end-to-end test
  poppler-utils  # pdfinfo and pdftotext read the printed PDF files in the tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

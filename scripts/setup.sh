#!/usr/bin/env bash
# Installs, through apt, every Debian package the project needs that is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang
  qt6-base-dev qt6-multimedia-dev libarchive-dev
  qt6-translations-l10n  # qtbase_ru.qm: Qt's own dialogs and messages in Russian
  unar  # extracts the RAR 3 update packages that libarchive 3.6.2 unpacks wrongly
  gstreamer1.0-plugins-good  # plays the firm videos (Motion-JPEG in AVI) through Qt Multimedia
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation
  cups cups-client printer-driver-cups-pdf  # a real print queue for the printing end-to-end test
  libcups2-dev  # the print service's answer to a job (Qt does not report a refused job)
  poppler-utils  # pdfinfo and pdftotext read the printed PDF files in the tests
)

# Installs those of the named packages that are missing.
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# The sanitizer runtime must be the one of the clang just installed.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
install_missing "libclang-rt-${clang_major}-dev"

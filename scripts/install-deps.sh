#!/usr/bin/env bash
# Installs the Debian packages the build, tests and demo need; does nothing when all are present.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite libgl-dev
  libsqlite3-dev
  unixodbc-dev libsqliteodbc
  libxlsxwriter-dev libminizip-dev
  libpodofo-dev
  zlib1g-dev libjpeg-dev libpcre2-dev
  libxml2-dev
  fonts-liberation2 fonts-dejavu-core
  poppler-utils
  zbar-tools
  unzip
  xvfb openbox wmctrl xdotool
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The downloaded packages are not needed again; the build wants the disk.
  $SUDO apt-get clean
fi

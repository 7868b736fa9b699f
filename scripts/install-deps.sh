#!/usr/bin/env bash
# Installs what Kestrova needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
pkgs=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-image-formats-plugins
  libgraphicsmagick++1-dev ghostscript fonts-urw-base35
  fonts-dejavu-core fonts-liberation2
  libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
  libsane-dev libcdio-dev libseccomp-dev
)
if [ "${1:-}" = "--tests" ]; then
  pkgs+=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool imagemagick python3
         at-spi2-core python3-pyatspi dbus-x11)
fi
if [ "${1:-}" = "--bench" ]; then
  # The print benchmark's peers: gLabels' batch printer, cdlabelgen, and Ghostscript to join and
  # count their pages; poppler-utils reads every PDF.
  pkgs+=(libbenchmark-dev glabels cdlabelgen ghostscript poppler-utils)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

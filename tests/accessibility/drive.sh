#!/usr/bin/env bash
# Starts the real program as assistive tools meet it: under Xvfb, on a private D-Bus session with
# the accessibility bus, with Qt's AT-SPI bridge on, the project given opened at start-up; then
# check.py walks the AT-SPI tree as a screen reader or a desktop test tool does. Exits with
# check.py's status. Arguments: the program, the project file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

inner() {
  local program=$1 project=$2
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  local bus=$!
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" "$project" &
  local app=$!
  local status=0
  /usr/bin/python3 "$here/check.py" || status=$?
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  kill "$bus" 2>/dev/null || true
  wait "$bus" 2>/dev/null || true
  return "$status"
}
if [ "${1:-}" = "--inside" ]; then
  inner "$2" "$3"
  exit
fi
# The same script again, inside the X server and the D-Bus session made for this run alone.
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
  dbus-run-session -- bash "$here/drive.sh" --inside "$1" "$2"

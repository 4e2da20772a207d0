#!/usr/bin/env bash
# Starts the window, or explains what to do when there is no display to show it on.
set -euo pipefail
app=$1
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<MSG
VELTRIX is a desktop window, and this session has no display (neither DISPLAY nor
WAYLAND_DISPLAY is set). Either:
  - run it under a display, or offscreen:  QT_QPA_PLATFORM=offscreen $app
  - or replay spins on the command line:   see docs/veltrix-replay.md
MSG
  exit 1
fi
exec "$app" "${@:2}"

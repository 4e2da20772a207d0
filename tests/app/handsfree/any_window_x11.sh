#!/usr/bin/env bash
# A spin typed while another window keeps the focus, on a real X11 display: Xvfb on :79 with
# openbox, a "casino" window holding the focus, and VELTRIX with "spins from any window" on and
# the red/black stop limits one black spin away. xdotool presses Ctrl+Alt+Space, then 1 7 Enter.
# VELTRIX must enter 17, keep both alerts in its status line rather than open a box, and the
# casino's window must keep the focus and get the keys typed afterwards, digits among them.
# Before that, a shortcut another client holds is refused; after it, the switch going off gives
# the shortcut back, so that another client can take it.
#   any_window_x11.sh CHILD    (CHILD: the built any_window_child)
# Exits 77, a skip, when Xvfb, openbox or xdotool is missing.
set -uo pipefail
child=$1
for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.out "$work"/*.err; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}
# Waits up to 10 s for a line matching $2 in the file $1.
# A fresh machine's first X client may spend seconds on its font caches: up to 30 s.
wait_for() {
  for _ in $(seq 300); do
    grep -qE "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

export DISPLAY=:79
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.err" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
openbox >"$work/openbox.err" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# The window as on an X11 desktop, with its settings, journal and archive kept apart.
export QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=x11 XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
unset WAYLAND_DISPLAY

# Another client holds the shortcut: VELTRIX refuses it and asks for another.
"$child" holder >"$work/holder.out" 2>"$work/holder.err" &
holder=$!
pids+=($holder)
if ! wait_for "$work/holder.out" '^holding$'; then
  kill -0 "$holder" 2>/dev/null && state="still running" || { wait "$holder"; state="ended with $?"; }
  fail "the other client could not hold the shortcut ($state)"
fi
timeout 20 "$child" veltrix >"$work/refused.out" 2>"$work/refused.err" </dev/null
grep -q '^refused Another program already uses .*Choose another shortcut' "$work/refused.out" ||
  fail "a shortcut another client holds was not refused"
kill "$holder"
wait "$holder" 2>/dev/null

mkfifo "$work/commands"
"$child" veltrix <"$work/commands" >"$work/veltrix.out" 2>"$work/veltrix.err" &
pids+=($!)
exec 3>"$work/commands"
wait_for "$work/veltrix.out" '^(ready|refused)' || fail "VELTRIX did not start"
grep -q '^refused' "$work/veltrix.out" && fail "the shortcut was refused"
"$child" casino >"$work/casino.out" 2>"$work/casino.err" &
pids+=($!)
wait_for "$work/casino.out" '^ready$' || fail "the casino's window did not start"
casino=$(xdotool search --sync --name '^casino-window$' | head -n 1)
xdotool windowactivate --sync "$casino" || fail "the casino's window could not be activated"
for _ in $(seq 50); do [[ $(xdotool getwindowfocus) == "$casino" ]] && break; sleep 0.1; done
[[ $(xdotool getwindowfocus) == "$casino" ]] || fail "the casino's window does not have the focus"

xdotool key --clearmodifiers ctrl+alt+space
wait_for "$work/veltrix.out" '^capture$' || fail "the shortcut opened no capture"
xdotool key --clearmodifiers 1 7 Return
wait_for "$work/veltrix.out" '^spin 17$' || fail "VELTRIX did not enter 17"
wait_for "$work/veltrix.out" '^notice .*STOP LOSE ROUGE/NOIR.*STOP WIN ROUGE/NOIR' ||
  fail "the stop alerts are not kept in the status line"
sleep 0.3  # a box, were one to open, would have by now
grep -q '^modal$' "$work/veltrix.out" && fail "a box opened after the hands-free spin"
[[ $(xdotool getwindowfocus) == "$casino" ]] || fail "the focus left the casino's window"
grep -q '^typed' "$work/casino.out" && fail "the casino's window saw the captured keys"

# The keys went back at once: the next ones, a digit among them, reach the casino's window.
xdotool key --clearmodifiers x 5
wait_for "$work/casino.out" '^typed x5$' || fail "the keys typed afterwards did not reach the casino's window"
[[ $(grep -c '^spin' "$work/veltrix.out") == 1 ]] || fail "VELTRIX took more spins than one"

# While the switch is on another client cannot take the shortcut; once it is off, it can.
timeout 20 "$child" holder >"$work/holder.out" 2>&1 &
pids+=($!)
wait_for "$work/holder.out" '^refused$' || fail "VELTRIX did not hold the shortcut"
echo off >&3
wait_for "$work/veltrix.out" '^off$' || fail "the switch did not go off"
"$child" holder >"$work/holder.out" 2>"$work/holder.err" &
pids+=($!)
wait_for "$work/holder.out" '^holding$' || fail "the switch went off but kept the shortcut"
exec 3>&-
echo "VELTRIX entered 17 from the casino's window, which kept the focus and its keys; it refused a held shortcut and gave its own back when switched off"

#!/usr/bin/env bash
# The desktop's own voice, for real: speech-dispatcher speaking through a PulseAudio server of
# this test's own, whose only sink is a null sink, so the engine goes Speaking and back to
# Ready, and stop() is heard, with no sound card. Runs the speech window test's desktop-voice
# case with VELTRIX_TEST_DESKTOP_VOICE=1, in a runtime folder and home of its own, and stops
# both servers after it.
#   desktop_voice.sh SPEECH_WINDOW_TEST
# Exits 77, a skip, when PulseAudio, speech-dispatcher or Qt's speech-dispatcher plugin is
# missing.
set -uo pipefail
test_program=$1
for tool in pulseaudio pactl speech-dispatcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
if ! ls /usr/lib/*/qt6/plugins/texttospeech/libqtexttospeech_speechd.so >/dev/null 2>&1; then
  echo "SKIP: qt6-speech-speechd-plugin is not installed"
  exit 77
fi

home=$(mktemp -d)
chmod 700 "$home"
export HOME=$home XDG_RUNTIME_DIR=$home
pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
  --load="module-null-sink sink_name=veltrix" --load=module-native-protocol-unix \
  >"$home/pulseaudio.log" 2>&1 &
pulse=$!
cleanup() {
  kill "$pulse" 2>/dev/null
  pkill -f "speech-dispatcher.*$home" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl set-default-sink veltrix >/dev/null 2>&1

output=$(VELTRIX_TEST_DESKTOP_VOICE=1 QT_QPA_PLATFORM=offscreen "$test_program" \
  theDesktopVoiceSpeaksOrSaysWhyNot 2>&1)
status=$?
echo "$output"
# A voice that could not be tried here is a skip, not a pass.
if [[ $status -eq 0 ]] && grep -q '^SKIP' <<<"$output"; then exit 77; fi
exit $status

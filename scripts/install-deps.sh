#!/usr/bin/env bash
# Installs the Debian 12 packages VELTRIX needs, when any is missing, and says which and why.
#   install-deps.sh run    what building and starting the window needs
#   install-deps.sh test   that, plus what the test suite needs
#   install-deps.sh        everything: tests, benchmarks and the Debian package
#   install-deps.sh windows  the test suite's, plus the Windows cross-build and wine to run it
set -euo pipefail
purpose=${1:-all}

# Each group is a reason followed by its packages; the reason is what the user reads.
run_groups=(
  "the C++ compiler and build tools|g++ cmake ninja-build"
  "Qt 6, the window's toolkit|qt6-base-dev"
  "Qt TextToSpeech, for the advice spoken aloud (its CMake files ask for Qt's QML headers, in qt6-declarative-dev)|qt6-speech-dev qt6-declarative-dev"
  "Boost.Math, for the statistics' distributions (headers only)|libboost-math-dev"
  "SQLite, for the archive of evenings played|libsqlite3-dev"
  "the fonts the window is drawn with|fonts-dejavu-core fonts-liberation"
  "XCB and its key symbols, for spins typed while another window has the focus (X11)|libxcb1-dev libxcb-keysyms1-dev pkg-config"
)
test_groups=(
  "GoogleTest, for the tests of the core and the tool|libgtest-dev libgmock-dev"
  "Google Benchmark, for the benchmarks built beside the tests|libbenchmark-dev"
  "the validators of the desktop entry and the AppStream metadata|appstream desktop-file-utils"
  "man, to read the manual pages as lintian does|man-db"
  "a voice and a sound server with no sound card, for the test of the desktop's voice|pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin"
  "an X11 display, a window manager and key presses, for the test of spins from another window|xvfb openbox xdotool x11-utils"
)
all_groups=(
  "the Debian package tools and the package checker|dpkg-dev lintian"
)
windows_groups=(
  "the mingw-w64 cross-compiler (posix threads), for veltrix-replay.exe|g++-mingw-w64-x86-64-posix"
  "wine, to run veltrix-replay.exe beside the Linux build|wine64"
)
case "$purpose" in
  run) groups=("${run_groups[@]}") ;;
  test) groups=("${run_groups[@]}" "${test_groups[@]}") ;;
  all) groups=("${run_groups[@]}" "${test_groups[@]}" "${all_groups[@]}") ;;
  windows) groups=("${run_groups[@]}" "${test_groups[@]}" "${windows_groups[@]}") ;;
  *)
    echo "usage: $0 [run|test|windows]" >&2
    exit 2
    ;;
esac
# The fuzzers need clang's libFuzzer; only asked for where they are built.
if [[ "${VELTRIX_FUZZ_DEPS:-}" == 1 ]]; then
  groups+=("clang's libFuzzer, for the fuzz targets|clang-14 libfuzzer-14-dev libclang-rt-14-dev")
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
reasons=()
for group in "${groups[@]}"; do
  reason=${group%%|*}
  wanted=()
  for p in ${group#*|}; do
    installed "$p" || wanted+=("$p")
  done
  if [[ ${#wanted[@]} -gt 0 ]]; then
    missing+=("${wanted[@]}")
    reasons+=("  ${wanted[*]}: $reason")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "VELTRIX needs these Debian packages, and installing them takes root:" >&2
    printf '%s\n' "${reasons[@]}" >&2
    echo "Run this command as root, or install sudo (as root: apt-get install sudo)." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing the Debian packages VELTRIX needs (with apt-get${sudo:+, through sudo}):"
printf '%s\n' "${reasons[@]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
  >/dev/null
echo "Installed: ${missing[*]}"

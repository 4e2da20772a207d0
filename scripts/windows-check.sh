#!/usr/bin/env bash
# veltrix-replay.exe, cross-built with mingw-w64 and run under wine, must print what the Linux
# build prints, byte for byte: standard output, standard error, the exit status and the chart.
# Both run the same command lines on the example permanence, from a file and from standard
# input, with and without --sweep, under --stats, and on the plot paths the tool refuses.
# Wine runs headless in a prefix of its own, made in a temporary folder and removed after.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

# mingw-w64 has a unistd.h of its own, so the build alone would not see POSIX creep in.
core_dirs=()
for dir in wheel engine formats analysis tools; do [[ -d $dir ]] && core_dirs+=("$dir"); done
posix=$(grep -rlE '#include <(unistd|fcntl|signal|termios|dirent|pthread|poll)\.h>|#include <(sys/|csignal>)' \
  "${core_dirs[@]}" | grep -vE '^(formats/byte_source|tools/output_sink|tools/output_target|analysis/study_memory)\.cpp$' || true)
if [[ -n $posix ]]; then
  echo "windows-check: POSIX headers outside formats/byte_source.cpp, tools/output_sink.cpp, tools/output_target.cpp and analysis/study_memory.cpp:" >&2
  echo "$posix" >&2
  exit 1
fi

scripts/install-deps.sh windows
cmake --preset default >/dev/null
cmake --build --preset default --target veltrix-replay >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
linux=$PWD/build/default/tools/veltrix-replay
exe=$PWD/build/windows/tools/veltrix-replay.exe
built=$SECONDS

# Debian's wine64 package puts its loader outside PATH; the wine package adds /usr/bin/wine.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

work=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-windows.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono and no Gecko: nothing here needs them, and asking for them slows the first start.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The prefix is made once, here, so that its notices stay out of the first run's stderr.
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || {
  cat "$work/wineboot.log" >&2
  echo "windows-check: wine could not make its prefix" >&2
  exit 1
}
booted=$SECONDS

mkdir "$work/linux" "$work/windows"
for side in linux windows; do
  cp examples/wiesbaden-t1.txt "$work/$side/"
  # A carriage return before each newline and a Ctrl-Z: text-mode input would drop the one
  # and stop at the other.
  printf '1\r\n2 3\r\n\032 4\r\n' >"$work/$side/ctrl-z.txt"
done

failures=0
# check NAME STDIN ARGS...: runs both builds in their own folders, where FILEs and plots are
# named alike, and compares everything they leave there.
check() {
  local name=$1 input=$2
  shift 2
  local side
  for side in linux windows; do
    (
      cd "$work/$side"
      echo "old chart" >"$name.svg"  # the plot replaces a file that is there
      status=0
      if [[ $side == linux ]]; then
        "$linux" "$@" <"$input" >"$name.out" 2>"$name.err" || status=$?
      else
        "$wine" "$exe" "$@" <"$input" >"$name.out" 2>"$name.err" || status=$?
      fi
      echo "$status" >"$name.status"
    )
  done
  local part
  for part in status out err svg; do
    if ! cmp -s "$work/linux/$name.$part" "$work/windows/$name.$part"; then
      echo "windows-check: $name: the .exe's $part differs from the Linux build's:" >&2
      diff <(head -c 2000 "$work/linux/$name.$part") <(head -c 2000 "$work/windows/$name.$part") |
        head -20 >&2 || true
      failures=$((failures + 1))
      return
    fi
  done
  echo "same: $name (exit $(cat "$work/linux/$name.status"), $(wc -c <"$work/linux/$name.out") bytes out)"
}

check carnet /dev/null --reset-when-full --summary --plot=carnet.svg wiesbaden-t1.txt
check carnet-stdin wiesbaden-t1.txt --reset-when-full --summary --progression=imbattibile -
check carnet-full /dev/null wiesbaden-t1.txt
check ctrl-z ctrl-z.txt --summary -
check sweep /dev/null --sweep --reset-when-full --plot=sweep.svg wiesbaden-t1.txt
check sweep-markdown wiesbaden-t1.txt --sweep=martingala --reset-when-full --markdown --jobs=2
# The p-values, the replicates' p_family for a seed and the chart, byte for byte.
check stats /dev/null --stats --markdown --seed=1 --replicates=2000 --plot=stats.svg wiesbaden-t1.txt
check stats-tables wiesbaden-t1.txt --stats --sector=5 --seed=2 --bias=33 -
check plot-is-input /dev/null --plot=wiesbaden-t1.txt wiesbaden-t1.txt
check plot-is-stdout /dev/null --plot=plot-is-stdout.out --random=10 --seed=1
check plot-is-stdin wiesbaden-t1.txt --plot=wiesbaden-t1.txt

# Windows' own null device is written in place, as /dev/null is on Linux.
if ! (cd "$work/windows" && "$wine" "$exe" --random=100 --seed=1 --plot=NUL >/dev/null); then
  echo "windows-check: --plot=NUL failed" >&2
  failures=$((failures + 1))
fi

echo "windows-check: built in $((built - started)) s, wine prefix in $((booted - built)) s," \
  "runs in $((SECONDS - booted)) s"
if [[ $failures -gt 0 ]]; then
  echo "windows-check: $failures of the checks differ" >&2
  exit 1
fi

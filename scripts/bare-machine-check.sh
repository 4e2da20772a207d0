#!/usr/bin/env bash
# Checks the README's two commands on a bare Debian 12: a throwaway minbase root that holds git
# and a clone of this commit and nothing else (no make, no compiler, no CMake). As root:
#   1. `./veltrix.sh run` must install what it needs, build and open the window (on Qt's
#      offscreen platform); the time until the window is up is printed and held to a limit,
#   2. the same again, which must open the window within seconds,
#   3. `./veltrix.sh test` must install the rest, build and pass every test.
# The minbase root is cached as build/bare/bookworm-minbase.tgz; a clean clone makes it first.
#   bare-machine-check.sh [MIRROR]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
mirror=${1:-http://deb.debian.org/debian}
first_limit=${VELTRIX_FIRST_RUN_LIMIT:-150}  # seconds, package installs included
again_limit=${VELTRIX_SECOND_RUN_LIMIT:-15}

[[ $(id -u) -eq 0 ]] || { echo "bare-machine-check.sh needs root (debootstrap, chroot)" >&2; exit 1; }
for tool in debootstrap chroot mountpoint; do
  command -v "$tool" >/dev/null || { echo "bare-machine-check.sh needs $tool" >&2; exit 1; }
done

mkdir -p build/bare
tarball=$repo/build/bare/bookworm-minbase.tgz
if [[ ! -f "$tarball" ]]; then
  echo "== Making the Debian 12 minbase tarball (once; kept in build/bare/)"
  scratch=$(mktemp -d "$repo/build/bare/make-tarball.XXXXXX")
  debootstrap --variant=minbase --include=git --make-tarball="$tarball.part" bookworm "$scratch" "$mirror" \
    >"$repo/build/bare/debootstrap.log"
  rm -rf --one-file-system "$scratch"
  mv "$tarball.part" "$tarball"
fi

root=$(mktemp -d "$repo/build/bare/root.XXXXXX")
# mktemp makes it private; as the root of a system it must be open to apt's own user.
chmod 755 "$root"
window_pid=
cleanup() {
  # The window program and whatever its command still runs (the build) form one process group.
  if [[ -n "$window_pid" ]]; then kill -- "-$window_pid" 2>/dev/null || true; fi
  for m in "$root/dev" "$root/proc"; do
    if mountpoint -q "$m"; then umount -R "$m"; fi
  done
  # Never delete through a mount that is still there.
  if mountpoint -q "$root/dev" || mountpoint -q "$root/proc"; then
    echo "left $root in place: a mount is still active" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

echo "== Unpacking a fresh Debian 12 minbase root with git"
debootstrap --variant=minbase --include=git --unpack-tarball="$tarball" bookworm "$root" "$mirror" \
  >>"$repo/build/bare/debootstrap.log"
mount -t proc proc "$root/proc"
# /dev with what is mounted below it (apt and dpkg want /dev/pts); as a slave, so that taking
# it down again cannot reach the host's /dev.
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for tool in make g++ cmake c++; do
  if chroot "$root" sh -c "command -v $tool" >/dev/null; then
    echo "the bare root already has $tool" >&2
    exit 1
  fi
done
git clone --quiet "$repo" "$root/root/veltrix"
git -C "$root/root/veltrix" checkout --quiet --detach "$(git rev-parse HEAD)"

# A login's environment, not this script's: nothing from the host leaks in.
in_root() {
  chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    "$@"
}

# Microseconds since the epoch.
now_us() { echo "${EPOCHREALTIME/./}"; }

# Copies lines to standard output, each led by the whole seconds since $1 (microseconds).
stamp() {
  local line
  while IFS= read -r line; do
    printf '%4d s  %s\n' $((($(now_us) - $1) / 1000000)) "$line"
  done
}

# Starts the README's run command and waits until the process has become the window program
# and is still running a few seconds later. The command execs the window, so the process we
# start is the window; setsid gives it a process group of its own, to stop it with everything it
# started. Sets opened_after to the seconds until the window program started.
opened_after=
open_window() {
  local log=$1 start
  start=$(now_us)
  setsid chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin QT_QPA_PLATFORM=offscreen \
    sh -c 'cd /root/veltrix && exec ./veltrix.sh run' > >(stamp "$start" >"$log") 2>&1 &
  window_pid=$!
  while kill -0 "$window_pid" 2>/dev/null; do
    if [[ "$(readlink "/proc/$window_pid/exe" 2>/dev/null)" == */app/veltrix ]]; then
      local tenths=$((($(now_us) - start) / 100000))
      opened_after=$((tenths / 10)).$((tenths % 10))
      sleep 5
      if ! kill -0 "$window_pid" 2>/dev/null; then
        echo "the window closed by itself:" >&2
        cat "$log" >&2
        exit 1
      fi
      kill -- "-$window_pid"
      wait "$window_pid" || true
      window_pid=
      return 0
    fi
    sleep 0.1
  done
  wait "$window_pid" || true
  window_pid=
  echo "the run command stopped before the window opened:" >&2
  cat "$log" >&2
  exit 1
}

within() { awk -v t="$1" -v limit="$2" 'BEGIN { exit !(t <= limit) }'; }

echo "== ./veltrix.sh run, on the bare root"
open_window "$repo/build/bare/first-run.log"
first=$opened_after
echo "   window up after ${first} s (limit ${first_limit} s); its output:"
sed 's/^/   | /' "$repo/build/bare/first-run.log"
echo "== ./veltrix.sh run, again"
open_window "$repo/build/bare/second-run.log"
again=$opened_after
echo "   window up after ${again} s (limit ${again_limit} s); its output:"
sed 's/^/   | /' "$repo/build/bare/second-run.log"

echo "== ./veltrix.sh test"
start=$(now_us)
in_root sh -c 'cd /root/veltrix && ./veltrix.sh test' > >(stamp "$start" >"$repo/build/bare/test.log") 2>&1 || {
  tail -n 60 "$repo/build/bare/test.log" >&2
  echo "the test command failed on the bare root; the whole log: build/bare/test.log" >&2
  exit 1
}
sleep 1  # the time stamper writes the last lines after the command has ended
echo "   passed after $((($(now_us) - start) / 1000000)) s:"
grep -E 'tests passed|Total Test time|Installing|Installed|s  {2}' "$repo/build/bare/test.log" | sed 's/^/   | /'

within "$first" "$first_limit" || { echo "the first run took ${first} s, over ${first_limit} s" >&2; exit 1; }
within "$again" "$again_limit" || { echo "the second run took ${again} s, over ${again_limit} s" >&2; exit 1; }
echo "The README's commands work on a bare Debian 12."

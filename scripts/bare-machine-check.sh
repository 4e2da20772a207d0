#!/usr/bin/env bash
# Checks the README's two commands on a bare Debian 12: a throwaway minbase root that holds git
# and a clone of this commit and nothing else (no make, no compiler, no CMake). As root:
#   1. `./veltrix.sh run` must install what it needs, build and open the window (on Qt's
#      offscreen platform); the time until the window is up is printed and held to a limit,
#   2. the same again, which must open the window within seconds,
#   3. `./veltrix.sh test` must install the rest, build and pass every test.
# The minbase root is cached as build/bare/bookworm-minbase.tgz; a clean clone makes it first.
#   bare-machine-check.sh [--run-only] [MIRROR]
# --run-only stops after the two runs of the window, to time them without the test suite.
set -euo pipefail
run_only=false
if [[ "${1:-}" == --run-only ]]; then
  run_only=true
  shift
fi
cd "$(dirname "$0")/.."
repo=$(pwd)
mirror=${1:-http://deb.debian.org/debian}
first_limit=${VELTRIX_FIRST_RUN_LIMIT:-150}  # seconds, package installs included
again_limit=${VELTRIX_SECOND_RUN_LIMIT:-15}

[[ $(id -u) -eq 0 ]] || { echo "bare-machine-check.sh needs root (debootstrap, chroot)" >&2; exit 1; }
# The bare root is made with debootstrap, which a build machine need not have.
if ! command -v debootstrap >/dev/null; then
  echo "Installing debootstrap, to make the bare Debian 12 root"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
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
command_pid=
cleanup() {
  # Each command runs in a process group of its own, with all it started (the build).
  if [[ -n "$command_pid" ]]; then
    kill -- "-$command_pid" 2>/dev/null || true
    sleep 2  # let them go before their files' mounts are taken down
  fi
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
trap 'exit 130' INT TERM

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

# Microseconds since the epoch.
now_us() { echo "${EPOCHREALTIME/./}"; }

# Copies lines to standard output, each led by the whole seconds since $1 (microseconds).
stamp() {
  local line
  while IFS= read -r line; do
    printf '%4d s  %s\n' $((($(now_us) - $1) / 1000000)) "$line"
  done
}

# Both commands run with a login's environment, not this script's: nothing from the host leaks
# in. Starts the README's run command and waits until the process has become the window program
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
  command_pid=$!
  while kill -0 "$command_pid" 2>/dev/null; do
    if [[ "$(readlink "/proc/$command_pid/exe" 2>/dev/null)" == */app/veltrix ]]; then
      local tenths=$((($(now_us) - start) / 100000))
      opened_after=$((tenths / 10)).$((tenths % 10))
      sleep 5
      if ! kill -0 "$command_pid" 2>/dev/null; then
        echo "the window closed by itself:" >&2
        cat "$log" >&2
        exit 1
      fi
      kill -- "-$command_pid"
      wait "$command_pid" || true
      command_pid=
      return 0
    fi
    sleep 0.1
  done
  wait "$command_pid" || true
  command_pid=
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

# The limits are held after both commands ran, so that a slow machine still learns whether
# they work.
check_times() {
  local late=0
  within "$first" "$first_limit" || { echo "the first run took ${first} s, over ${first_limit} s" >&2; late=1; }
  within "$again" "$again_limit" || { echo "the second run took ${again} s, over ${again_limit} s" >&2; late=1; }
  return "$late"
}
if $run_only; then
  check_times
  echo "The README's run command works on a bare Debian 12."
  exit 0
fi

echo "== ./veltrix.sh test"
start=$(now_us)
setsid chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c 'cd /root/veltrix && exec ./veltrix.sh test' > >(stamp "$start" >"$repo/build/bare/test.log") 2>&1 &
command_pid=$!
if ! wait "$command_pid"; then
  command_pid=
  sleep 1
  tail -n 60 "$repo/build/bare/test.log" >&2
  echo "the test command failed on the bare root; the whole log: build/bare/test.log" >&2
  exit 1
fi
command_pid=
sleep 1  # the time stamper writes the last lines after the command has ended
echo "   passed after $((($(now_us) - start) / 1000000)) s:"
grep -E 'tests passed|Total Test time|Installing|Installed|s  {2}' "$repo/build/bare/test.log" | sed 's/^/   | /'
check_times
echo "The README's commands work on a bare Debian 12."

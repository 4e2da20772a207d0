#!/bin/sh
# The README's two commands, for a Debian 12 machine that may have nothing but git:
#   ./veltrix.sh run    installs what the window needs, builds the window alone, starts it
#   ./veltrix.sh test   installs what the tests need, builds everything, runs every test
# Plain POSIX sh, since a bare Debian has no make; `make run` and `make test` call this too.
set -eu
cd "$(dirname "$0")"

case "${1:-}" in
  run)
    shift
    scripts/install-deps.sh run
    # Only the window and what it links: no tests and no benchmarks, so it opens sooner.
    cmake --preset window >/dev/null
    cmake --build --preset window
    exec scripts/run-window.sh build/window/app/veltrix "$@"
    ;;
  test)
    shift
    scripts/install-deps.sh test
    cmake --preset default >/dev/null
    cmake --build --preset default
    exec scripts/run-tests.sh default "$@"
    ;;
  *)
    echo "usage: ./veltrix.sh run [WINDOW OPTIONS...]   build and start the VELTRIX window" >&2
    echo "       ./veltrix.sh test [CTEST OPTIONS...]   build and run every test" >&2
    exit 2
    ;;
esac

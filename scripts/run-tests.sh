#!/usr/bin/env bash
# Runs a test preset with one line per test: CTest's "Start" line before each test is dropped,
# its result line and the full output of every failing test are kept.
#   run-tests.sh [PRESET] [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
ctest --preset "$preset" "${@:2}" | grep --line-buffered -v -E '^ +Start +[0-9]+: '

#!/usr/bin/env bash
# Every test's name must say what it checks: a parameterised case named by its bytes
# ("GetParam() = 16-byte object <01-00 ...>") or by a bare index tells a reader nothing.
#   readable-names.sh CTEST BUILD_DIR
set -euo pipefail
names=$("$1" --test-dir "$2" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[[ -n "$names" ]] || { echo "no tests listed" >&2; exit 1; }
unreadable=$(grep -E 'GetParam|byte object|#|/[0-9]+$' <<<"$names" || true)
if [[ -n "$unreadable" ]]; then
  echo "Tests named by their bytes or an index; give the case a name:" >&2
  echo "$unreadable" >&2
  exit 1
fi

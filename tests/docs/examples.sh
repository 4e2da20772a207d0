#!/usr/bin/env bash
# Every veltrix-replay command the README and docs/ show runs as shown and succeeds: each line
# of theirs that starts with "$T " (or pipes into $T) is run, with T the built tool, in a
# scratch folder that holds the examples and a spins.txt, so a command renamed or an option
# taken out shows here.
#   examples.sh VELTRIX_REPLAY [SOURCE_DIR]
set -euo pipefail
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root="$(cd "${2:-$(dirname "$0")/../..}" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ln -s "$root/examples" "$scratch/examples"
head -c 4000 "$root/examples/wiesbaden-t1.txt" | sed '$d' > "$scratch/spins.txt"

failures=0
count=0
while IFS= read -r line; do
  count=$((count + 1))
  # The archive the commands read and write is the scratch folder's, never the user's.
  if ! (cd "$scratch" && XDG_DATA_HOME="$scratch/data" T="$tool" timeout 120 bash -c "set -o pipefail; $line" > /dev/null 2>&1); then
    echo "examples: fails: $line" >&2
    failures=$((failures + 1))
  fi
done < <(cat "$root/README.md" "$root"/docs/*.md | grep -E '^\$T |\| \$T' | sed 's/ *#[^"]*$//' |
  sort -u)

if ((count == 0)); then
  echo "examples: no command found" >&2
  exit 1
fi
if ((failures > 0)); then
  echo "examples: $failures of $count commands failed" >&2
  exit 1
fi
echo "examples: all $count commands of the README and docs/ ran"

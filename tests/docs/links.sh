#!/usr/bin/env bash
# Every link of the README and of docs/ resolves: the file it names exists, and so does the
# heading its #anchor names (as GitHub makes anchors: lower case, punctuation dropped, spaces to
# hyphens). Every page of docs/ is linked from the README. Plain bash and sed, as a bare Debian
# has them.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
cd "$root"
failures=0

# The anchors of a Markdown file's headings, one a line.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

for page in README.md docs/*.md; do
  dir="$(dirname "$page")"
  # Inline links, code spans dropped first so that `[x](y)` in code is not taken for a link.
  while IFS= read -r target; do
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    file="${target%%#*}"
    anchor=""
    [[ "$target" == *"#"* ]] && anchor="${target#*#}"
    linked="$page"
    if [[ -n "$file" ]]; then
      linked="$dir/$file"
      if [[ ! -e "$linked" ]]; then
        echo "$page: link to $target: no $linked" >&2
        failures=$((failures + 1))
        continue
      fi
    fi
    if [[ -n "$anchor" ]] && ! anchors "$linked" | grep -qxF -- "$anchor"; then
      echo "$page: link to $target: no heading #$anchor in $linked" >&2
      failures=$((failures + 1))
    fi
  done < <(sed 's/`[^`]*`//g' "$page" | grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/')
done

for page in docs/*.md; do
  if ! grep -qF "]($page" README.md; then
    echo "README.md: no link to $page" >&2
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "links: $failures broken" >&2
  exit 1
fi
echo "links: every link of README.md and docs/ resolves"

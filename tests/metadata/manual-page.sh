#!/usr/bin/env bash
# A program's manual page renders without a warning from man (as lintian reads it), names the
# package version the program prints, describes every option its --help lists, and heads no
# entry with an option the program does not list.
#   manual-page.sh PROGRAM PAGE
set -euo pipefail
program=$1
page=$2
name=$(basename "$program")
failed=0

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
if [[ -n "$warnings" ]]; then
  echo "$page: man warns:" >&2
  echo "$warnings" >&2
  failed=1
fi

version=$("$program" --version 2>/dev/null | awk 'END { print $NF }')
if ! grep -q "^\.TH .*\"veltrix $version\"" "$page"; then
  echo "$page: its .TH line does not name \"veltrix $version\", the version $name prints" >&2
  failed=1
fi

# The page's text with fonts and escaped hyphens undone, so "\fB\-\-seed" reads "--seed".
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$page")
options=$("$program" --help 2>/dev/null | grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' |
  grep -oE -- '--[a-z][a-z-]*$')
[[ -n "$options" ]] || { echo "$name --help lists no option" >&2; exit 1; }
for option in $options; do
  if ! grep -qE -- "${option}([^a-z-]|$)" <<<"$text"; then
    echo "$page: $name --help lists $option, and the page does not" >&2
    failed=1
  fi
done
# And the other way: every option the page heads an entry with (the line after a .TP) is one
# the program lists, so an option taken out of the program cannot linger on its page.
headed=$(awk 'previous == ".TP" { print } { previous = $0 }' "$page" | sed -e 's/\\f[BIRP]//g' \
  -e 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u)
for option in $headed; do
  if ! grep -qxF -- "$option" <<<"$options"; then
    echo "$page: heads an entry with $option, and $name --help does not list it" >&2
    failed=1
  fi
done
exit "$failed"

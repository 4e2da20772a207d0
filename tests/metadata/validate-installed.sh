#!/usr/bin/env bash
# Installs a build into a scratch prefix, as `cmake --install` would for a package, and checks
# the installed desktop entry and AppStream metadata with the validators software centres use.
#   validate-installed.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=io.github.veltrix.Veltrix
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
# The icon the entry and the metadata name must be where the hicolor theme looks for it.
test -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
test -f "$prefix/share/doc/veltrix/copyright"

# Debian wants manual pages and the changelog compressed with gzip -9n: compressing the
# contents again that way gives the very same bytes only if no name or time stamp was kept.
for file in "$prefix/share/man/man1/veltrix.1.gz" "$prefix/share/man/man1/veltrix-replay.1.gz" \
  "$prefix/share/doc/veltrix/changelog.gz"; do
  if ! gzip -cd "$file" | gzip -9n | cmp -s - "$file"; then
    echo "$file: missing, or not compressed with gzip -9n" >&2
    exit 1
  fi
done

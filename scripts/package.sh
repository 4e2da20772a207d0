#!/usr/bin/env bash
# Builds the Debian package from the package preset (release, with Debian's hardening flags),
# and checks it with lintian: any error or warning fails, and so does a binary lintian finds
# built without the hardening flags. With --install-check it then installs the package on this
# machine with apt-get, runs the installed programs, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset package
cmake --build --preset package
(cd build/package && cpack -G DEB)
deb=$(ls -t build/package/veltrix_*.deb | head -n 1)
echo "Built $deb"
dpkg-deb --info "$deb" | grep -E 'Package|Version|Section|Depends|Recommends|Suggests'
dpkg-deb --contents "$deb" | grep -E 'metainfo|applications|icons|copyright|changelog|man1'

# lintian cannot see the fortify flag in a program with no call it would change, so the compile
# commands are checked for it too.
commands=$(grep -c '"command":' build/package/compile_commands.json)
fortified=$(grep -c '"command":.* -D_FORTIFY_SOURCE=' build/package/compile_commands.json)
if [[ $fortified -ne $commands ]]; then
  echo "$((commands - fortified)) of $commands compile commands lack -D_FORTIFY_SOURCE" >&2
  exit 1
fi
# The hardening tags are only informational in lintian, so they are looked for by name.
echo "lintian $deb:"
status=0
report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
echo "${report:-  (nothing to report)}"
if [[ $status -ne 0 ]] || grep -q ' hardening-' <<<"$report"; then
  echo "lintian does not accept the package" >&2
  exit 1
fi

[[ "${1:-}" == --install-check ]] || exit 0
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb"
trap 'DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq veltrix >/dev/null' EXIT
/usr/bin/veltrix-replay --version
/usr/bin/veltrix-replay --summary --reset-when-full /usr/share/doc/veltrix/examples/wiesbaden-t1.txt | tail -n 2
QT_QPA_PLATFORM=offscreen /usr/bin/veltrix --version
test -f /usr/share/applications/io.github.veltrix.Veltrix.desktop
test -f /usr/share/metainfo/io.github.veltrix.Veltrix.metainfo.xml
test -f /usr/share/icons/hicolor/scalable/apps/io.github.veltrix.Veltrix.svg
grep -q '^License: GPL-3+' /usr/share/doc/veltrix/copyright
test -f /usr/share/man/man1/veltrix.1.gz
test -f /usr/share/man/man1/veltrix-replay.1.gz
echo "The installed package runs."

#!/usr/bin/env bash
# Builds the Debian package from the release preset. With --install-check it then installs the
# package on this machine with apt-get, runs the installed programs, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
(cd build/release && cpack -G DEB)
deb=$(ls -t build/release/veltrix_*.deb | head -n 1)
echo "Built $deb"
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends|Recommends'
dpkg-deb --contents "$deb" | grep -E 'metainfo|applications|icons|copyright'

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
test -f /usr/share/man/man1/veltrix-replay.1.gz || test -f /usr/share/man/man1/veltrix-replay.1
echo "The installed package runs."

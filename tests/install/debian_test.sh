#!/usr/bin/env bash
# cpack -G DEB, then the package's contents unpacked into a temporary root and
# run from there.
set -euo pipefail
build=$1
source "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >/dev/null)
deb=$(find "$tmp/pkg" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package built"
dpkg-deb -I "$deb" | grep -q 'Package: dozenal' || fail "package name"
dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root/usr"
echo "debian package: ok"

#!/usr/bin/env bash
# The tree a distribution builds: configured for /usr (where the library
# directory is lib/x86_64-linux-gnu) and without the tests, so with no
# GoogleTest.  Installed under DESTDIR it runs and its library is usable;
# packed with cpack it gives the two Debian packages, which lintian accepts.
# The packages' maintainer is the person who builds them, from DEBFULLNAME and
# DEBEMAIL: without one, cpack refuses to pack.
set -euo pipefail
src=$1
cxx=$2
source "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S "$src" -B "$tmp/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_INSTALL_PREFIX=/usr -DDOZENAL_TESTS=OFF -DDOZENAL_WERROR=ON >/dev/null
cmake --build "$tmp/build" -j4 >/dev/null
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$tmp/build/CMakeCache.txt")
case $libdir in lib/*-*) ;; *) fail "libdir for /usr is $libdir" ;; esac

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tmp/build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version"

DESTDIR="$tmp/dest" cmake --install "$tmp/build" >/dev/null
check_tree "$tmp/dest/usr"
check_pages "$tmp/dest/usr" "$version"
check_library "$tmp/dest/usr" "$libdir" "$cxx" "$tmp/consumer"

unset DEBFULLNAME DEBEMAIL NAME
if out=$(cd "$tmp/build" && cpack -G DEB -B "$tmp/nobody" 2>&1); then
  fail "cpack packs with no maintainer: $(find "$tmp/nobody" -name '*.deb')"
fi
grep -q 'need a maintainer' <<<"$out" || fail "cpack without a maintainer: $out"
maintainer='Robin Builder <robin@build.test>'
(cd "$tmp/build" && DEBFULLNAME='Robin Builder' DEBEMAIL=robin@build.test cpack -G DEB -B "$tmp/pkg" >/dev/null 2>&1) || fail "cpack"
prog=$(find "$tmp/pkg" -maxdepth 1 -name 'dozenal_*.deb')
lib=$(find "$tmp/pkg" -maxdepth 1 -name 'libnumerals-dev_*.deb')
[ -n "$prog" ] && [ -n "$lib" ] || fail "packages built: $(ls "$tmp/pkg")"
dpkg-deb -f "$prog" Depends | grep -q '^libc6 (>= ' || fail "dozenal Depends: $(dpkg-deb -f "$prog" Depends)"
dpkg-deb -f "$prog" Recommends | grep -qw 'bash-completion' ||
  fail "dozenal Recommends: $(dpkg-deb -f "$prog" Recommends)"
# Every address in the packages is the maintainer's, and they name no web page.
for deb in "$prog" "$lib"; do
  for field in Maintainer Homepage; do
    got=$(dpkg-deb -f "$deb" $field)
    want=$([ $field = Maintainer ] && echo "$maintainer" || true)
    [ "$got" = "$want" ] || fail "$(basename "$deb") $field: '$got', not '$want'"
  done
done
dpkg-deb -x "$prog" "$tmp/root"
check_tree "$tmp/root/usr" .gz
check_pages "$tmp/root/usr" "$version" .gz
# measura's help sends its reader to the README, which the package must hold there.
readme=$("$tmp/root/usr/bin/measura" -h | sed -n 's/^or go to \(.*\) and see $/\1/p')
[ "$readme" = /usr/share/doc/dozenal/README.md ] && [ -f "$tmp/root$readme" ] ||
  fail "measura -h names '$readme', which the package does not hold"
zcat "$tmp/root/usr/share/doc/dozenal/changelog.gz" | grep -qxF " -- $maintainer  $(zcat "$tmp/root/usr/share/doc/dozenal/changelog.gz" | sed -n 's/^ -- .*>  //p')" ||
  fail "changelog not signed by $maintainer: $(zcat "$tmp/root/usr/share/doc/dozenal/changelog.gz")"
zcat "$tmp/root/usr/share/doc/dozenal/changelog.gz" | head -1 | grep -qF "dozenal ($version)" || fail "changelog version"
zcat "$tmp/root/usr/share/doc/dozenal/changelog.gz" >"$tmp/changelog"
dpkg-deb -f "$prog" >"$tmp/control.prog"
dpkg-deb -f "$lib" >"$tmp/control.lib"
for f in "$tmp/root/usr/share/doc/dozenal/copyright" "$tmp/changelog" "$tmp/control.prog" "$tmp/control.lib"; do
  others=$(grep -oE '[[:alnum:]._%+-]+@[[:alnum:]-]+\.[[:alnum:].-]+|(https?|ftp)://[^ ]*' "$f" |
    grep -vxF -e robin@build.test -e https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/ || true)
  [ -z "$others" ] || fail "an address or web page in $(basename "$f"): $others"
done
[ ! -e "$tmp/root/usr/include" ] && [ ! -e "$tmp/root/usr/$libdir" ] || fail "library files in dozenal"
for p in abacist measura calendo textshift; do
  file -b "$tmp/root/usr/bin/$p" | grep -q ', stripped' || fail "$p not stripped"
done
gzip -t "$tmp/root/usr/share/doc/dozenal/changelog.gz" || fail "changelog"
dpkg-deb -x "$lib" "$tmp/libroot"
[ ! -e "$tmp/libroot/usr/bin" ] || fail "programs in libnumerals-dev"
check_library "$tmp/libroot/usr" "$libdir" "$cxx" "$tmp/consumer2"
grep -q '^License: MIT' "$tmp/libroot/usr/share/doc/libnumerals-dev/copyright" || fail "library copyright"

# Errors and warnings fail; the notes lintian gives as information do not.
if command -v lintian >/dev/null; then
  report=$(lintian --fail-on error,warning "$prog" "$lib" 2>&1) ||
    fail "lintian: $report"
else
  fail "lintian is not installed"
fi
echo "debian packages: ok"

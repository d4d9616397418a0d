#!/usr/bin/env bash
# cmake --install of the build to a temporary prefix: the programs run from
# there, and a small consumer of the numeral library builds against it.
set -euo pipefail
build=$1
cxx=$2
source "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/root" >/dev/null
check_tree "$tmp/root"
check_pages "$tmp/root" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
check_library "$tmp/root" "$libdir" "$cxx" "$tmp/consumer"
echo "install to a prefix: ok"

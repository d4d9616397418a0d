#!/usr/bin/env bash
# cmake --install to a temporary prefix, then a small consumer of the numeral
# library built through find_package and through pkg-config.
set -euo pipefail
build=$1
cxx=$2
source "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/root" >/dev/null
check_tree "$tmp/root"

mkdir -p "$tmp/consumer"
cat >"$tmp/consumer/main.cpp" <<'CPP'
#include <cstdio>
#include <numerals/doz.h>
#include <string>
int main() { std::string s; numerals::dectodoz(s, 144); std::puts(s.c_str()); }
CPP
cat >"$tmp/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer CXX)
find_package(numerals REQUIRED)
add_executable(consumer main.cpp)
target_link_libraries(consumer PRIVATE numerals::numerals)
CMAKE
cmake -S "$tmp/consumer" -B "$tmp/consumer/build" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$tmp/root" >/dev/null
cmake --build "$tmp/consumer/build" >/dev/null
[ "$("$tmp/consumer/build/consumer")" = "100" ] || fail "find_package consumer"

pc=$(dirname "$(find "$tmp/root" -name numerals.pc | head -n 1)")
flags=$(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs numerals)
# shellcheck disable=SC2086
"$cxx" "$tmp/consumer/main.cpp" $flags -o "$tmp/consumer/pc"
[ "$("$tmp/consumer/pc")" = "100" ] || fail "pkg-config consumer"
echo "install to a prefix: ok"

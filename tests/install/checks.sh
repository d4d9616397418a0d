# Shared checks of an installed tree.
fail() { echo "FAIL: $*" >&2; exit 1; }

# check_tree ROOT [PAGESUFFIX]: the programs, pages, completions and licence
# of an installed tree are in place and the programs run from there.
check_tree() {
  local root=$1 gz=${2:-} p
  for p in abacist measura calendo textshift; do
    [ -x "$root/bin/$p" ] || fail "$root/bin/$p missing"
    [ -f "$root/share/man/man1/$p.1$gz" ] || fail "page $p.1$gz missing"
    [ -f "$root/share/bash-completion/completions/$p" ] || fail "bash completion for $p missing"
    [ -f "$root/share/zsh/vendor-completions/_$p" ] || fail "zsh completion for $p missing"
    [ -f "$root/share/fish/vendor_completions.d/$p.fish" ] || fail "fish completion for $p missing"
  done
  grep -q " nmi " "$root/share/bash-completion/completions/measura" || fail "measura unit names"
  cmp -s "$root/share/doc/dozenal/LICENSE" "$(dirname "${BASH_SOURCE[0]}")/../../LICENSE" ||
    fail "LICENSE not installed"
  grep -q '^License: MIT' "$root/share/doc/dozenal/copyright" || fail "copyright file"
  [ "$("$root/bin/textshift" -c 'I have 12 apples')" = "I have 10 apples" ] || fail textshift
  [ "$("$root/bin/abacist" '3 4 + =')" = "7" ] || fail abacist
  [ "$("$root/bin/measura" -i gali -o pti 1)" = "8" ] || fail measura
  [ "$(TZ=UTC "$root/bin/calendo" -d 11E9-03-1E '%Y-%m-%d')" = "11E9-03-1E" ] || fail calendo
  MANPATH="$root/share/man" man -w abacist >/dev/null 2>&1 || [ ! -x /usr/bin/man ] || fail "man abacist"
}

# check_symbols ARCHIVE: the installed archive defines, in namespace
# numerals, the interface and nothing else (no reader, writer, runmain,
# version or step of the reader: those are the suite's own).
check_symbols() {
  local archive=$1 names extra want
  [ -f "$archive" ] || fail "no $archive"
  names=$(nm -g -C --defined-only "$archive" | grep -o 'numerals::[A-Za-z_0-9:]*' | sort -u)
  [ -n "$names" ] || fail "no numerals names in $archive"
  extra=$(grep -Ev "^numerals::(dectodoz|doz|dozprint|dozline|doztodec|dozprecis|getword|isdozdig|fatal(::.*)?)\$" <<<"$names" || true)
  [ -z "$extra" ] || fail "the installed archive defines more than the interface: $(tr '\n' ' ' <<<"$extra")"
  for want in dectodoz doz dozprint dozline doztodec dozprecis getword fatal; do
    grep -qx "numerals::$want" <<<"$names" || grep -q "^numerals::$want::" <<<"$names" ||
      fail "the installed archive lacks numerals::$want"
  done
}

# check_library ROOT LIBDIR CXX WORK: only the public headers are installed,
# each builds on its own, and a consumer builds through find_package and
# through pkg-config (whose file must find the prefix from where it lies).
check_library() {
  local root=$1 libdir=$2 cxx=$3 work=$4 h
  local headers
  headers=$(cd "$root/include/numerals" && ls | tr '\n' ' ')
  [ "$headers" = "dec.h doz.h error.h word.h " ] || fail "installed headers: $headers"
  mkdir -p "$work"
  for h in dec.h doz.h error.h word.h; do
    printf '#include <numerals/%s>\n' "$h" >"$work/alone.cpp"
    "$cxx" -std=c++20 -Wall -Werror -fsyntax-only -I"$root/include" "$work/alone.cpp" ||
      fail "numerals/$h does not build on its own"
  done
  cat >"$work/main.cpp" <<'CPP'
#include <numerals/dec.h>
#include <numerals/doz.h>
#include <numerals/error.h>
#include <numerals/word.h>
#include <cstdio>
#include <string>
int main() {
    std::string s;
    numerals::dectodoz(s, 144 + numerals::doztodec("0;6"), 5);
    std::printf("%s %d\n", s.c_str(), numerals::isdozdig('X'));
    try {
        numerals::doztodec("12q");
    } catch (const numerals::fatal &e) {
        std::printf("%d %s", e.status(), e.what());
    }
}
CPP
  local want
  want=$(printf '100;6 1\n1 dec:  12q contains q, which is not a valid dozenal character')
  cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer CXX)
find_package(numerals REQUIRED)
add_executable(consumer main.cpp)
target_link_libraries(consumer PRIVATE numerals::numerals)
CMAKE
  cmake -S "$work" -B "$work/build" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$root" >/dev/null || fail "find_package consumer configure"
  cmake --build "$work/build" >/dev/null || fail "find_package consumer build"
  [ "$("$work/build/consumer")" = "$want" ] || fail "find_package consumer: $("$work/build/consumer")"

  check_symbols "$root/$libdir/libnumerals.a"

  local pc="$root/$libdir/pkgconfig" flags
  [ -f "$pc/numerals.pc" ] || fail "no numerals.pc in $pc"
  flags=$(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs numerals) || fail "pkg-config"
  # shellcheck disable=SC2086
  "$cxx" "$work/main.cpp" $flags -o "$work/pc" || fail "pkg-config consumer build: $flags"
  [ "$("$work/pc")" = "$want" ] || fail "pkg-config consumer"
}

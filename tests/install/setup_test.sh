#!/usr/bin/env bash
# setup_test.sh SRC packages|presets: the README's set-up holds on a fresh
# machine.
#   packages: the README's prerequisites line names exactly the packages of
#     .ci/packages, the list that .ci/run installs, and each is installed here.
#   presets: the quick start is two workflow commands that exist; the default
#     preset configures the programs alone (no GoogleTest, no test program)
#     and the test preset the programs with every test, each in its own tree.
set -uo pipefail
src=$1
source "$(dirname "$0")/checks.sh"
readme=$src/README.md

quickstart() { sed -n '/^## Quick start/,/^## /p' "$readme"; }

packages() {
  local line listed shown p
  line=$(quickstart | grep -E '^(sudo )?apt-get (update && (sudo )?apt-get )?install ')
  [ "$(wc -l <<<"$line")" -eq 1 ] || fail "the quick start has $(wc -l <<<"$line") apt-get lines"
  shown=$(tr ' ' '\n' <<<"${line#*apt-get install }" | grep -v '^-' | sed '/^$/d' | sort)
  listed=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$src/.ci/packages" | sort)
  [ -n "$listed" ] || fail ".ci/packages is empty"
  [ "$(uniq -d <<<"$listed")" = "" ] || fail ".ci/packages names twice: $(uniq -d <<<"$listed" | tr '\n' ' ')"
  if [ "$shown" != "$listed" ]; then
    fail "README and .ci/packages differ: only in README: [$(comm -23 <(echo "$shown") <(echo "$listed") | tr '\n' ' ')]," \
      "only in .ci/packages: [$(comm -13 <(echo "$shown") <(echo "$listed") | tr '\n' ' ')]"
  fi
  grep -q '\.ci/packages' "$src/.ci/run" || fail ".ci/run does not install from .ci/packages"
  for p in $listed; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      fail "$p is listed but not installed: the README's line does not set up this machine"
  done
  echo "README prerequisites and .ci/packages: $(wc -l <<<"$listed") packages, the same"
}

presets() {
  local commands preset targets
  mapfile -t commands < <(quickstart | grep -E '^cmake ')
  [ ${#commands[@]} -eq 2 ] || fail "the quick start has ${#commands[@]} commands, not 2"
  for c in "${commands[@]}"; do
    preset=$(sed -n 's/^cmake --workflow --preset \([^ ]*\).*/\1/p' <<<"$c")
    [ -n "$preset" ] || fail "not a workflow command: $c"
    (cd "$src" && cmake --list-presets=workflow) | grep -q "^  \"$preset\"" || fail "no workflow preset $preset"
  done
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  for preset in default test; do
    (cd "$src" && cmake --preset "$preset" -B "$tmp/$preset" >"$tmp/$preset.log" 2>&1) ||
      fail "cmake --preset $preset: $(cat "$tmp/$preset.log")"
    targets=$(cmake --build "$tmp/$preset" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
    for p in abacist measura calendo textshift; do
      grep -qx "$p" <<<"$targets" || fail "the $preset preset does not build $p"
    done
    if [ $preset = default ]; then
      ! grep -q '_test$' <<<"$targets" || fail "the default preset builds tests: $(grep '_test$' <<<"$targets" | tr '\n' ' ')"
      ! grep -q '^GTest_DIR:' "$tmp/$preset/CMakeCache.txt" || fail "the default preset looks for GoogleTest"
    else
      grep -q '_test$' <<<"$targets" || fail "the test preset builds no test"
      grep -q '^DOZENAL_TESTS:BOOL=ON' "$tmp/$preset/CMakeCache.txt" || fail "the test preset has no tests"
    fi
  done
  # Each preset in a tree of its own, so that they never share a cache.
  local dirs
  dirs=$(python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print("\n".join(c.get("binaryDir", "") for c in d["configurePresets"]))' "$src/CMakePresets.json" | sort)
  [ -z "$(uniq -d <<<"$dirs")" ] || fail "two configure presets share $(uniq -d <<<"$dirs")"
  echo "presets: default builds the programs alone, test the programs and the tests"
}

case ${2:-} in
packages | presets) "$2" ;;
*) fail "usage: setup_test.sh SRC packages|presets" ;;
esac

# check_tree ROOT: the programs, pages and completions of an installed tree
# are in place and the programs run from there.
fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {
  local root=$1 p
  for p in abacist measura calendo textshift; do
    [ -x "$root/bin/$p" ] || fail "$root/bin/$p missing"
    [ -f "$root/share/man/man1/$p.1" ] || fail "page $p.1 missing"
    [ -f "$root/share/bash-completion/completions/$p" ] || fail "completion for $p missing"
  done
  grep -q " nmi " "$root/share/bash-completion/completions/measura" || fail "measura unit names"
  [ "$("$root/bin/textshift" -c 'I have 12 apples')" = "I have 10 apples" ] || fail textshift
  [ "$("$root/bin/abacist" '3 4 + =')" = "7" ] || fail abacist
  [ "$("$root/bin/measura" -i gali -o pti 1)" = "8" ] || fail measura
  [ "$(TZ=UTC "$root/bin/calendo" -d 11E9-03-1E '%Y-%m-%d')" = "11E9-03-1E" ] || fail calendo
  MANPATH="$root/share/man" man -w abacist >/dev/null 2>&1 || [ ! -x /usr/bin/man ] || fail "man abacist"
}

#!/usr/bin/env bash
# completions_test.sh BUILD: the completions of all three shells, installed
# with cmake --install, each driven through its shell's own completion
# machinery: bash's complete/compgen, zsh's compinit and fish's complete -C.
# Every case must give the same candidates in every shell.
set -uo pipefail
build=$1
source "$(dirname "$0")/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)
for shell in bash zsh fish; do
  command -v $shell >/dev/null || fail "$shell is not installed"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/root" >/dev/null || fail "install"
share=$tmp/root/share

# The word being completed, as readline and fish take it: inside an open
# quote, the text after the quote; else the text after the last blank.
current() {
  local line=$1 c i quote= word=
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [ -n "$quote" ]; then
      [ "$c" = "$quote" ] && quote= || word+=$c
    elif [ "$c" = "'" ] || [ "$c" = '"' ]; then
      quote=$c
    elif [ "$c" = " " ]; then
      word=
    else
      word+=$c
    fi
  done
  printf '%s' "$word"
}
# Each shell prints one candidate a line, unquoted, with no trailing '/' on
# a folder (a candidate that is '/' or ends in ' /' is an operator).
# (bash's readline quotes a candidate as it inserts it, so COMPREPLY holds
# them unquoted.)
bash_complete() {
  bash --norc --noprofile -c '
    source "$1/bash-completion/completions/${2%% *}" || exit 1
    line=$2
    # COMP_WORDS holds the words as typed, quotes and all, a quoted one
    # with its blanks.
    COMP_WORDS=() word= quote=
    for ((i = 0; i < ${#line}; i++)); do
      c=${line:i:1}
      if [ -z "$quote" ] && [ "$c" = " " ]; then
        [ -n "$word" ] && COMP_WORDS+=("$word")
        word=
        continue
      fi
      word+=$c
      if [ -n "$quote" ]; then [ "$c" = "$quote" ] && quote=
      elif [ "$c" = "'\''" ] || [ "$c" = "\"" ]; then quote=$c; fi
    done
    [ -n "$word" ] && COMP_WORDS+=("$word")
    [[ $line == *" " && -z $quote ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
    fn=$(complete -p "${COMP_WORDS[0]}" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    "$fn" "${COMP_WORDS[0]}" "$3" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$share" "$1" "$(current "$1")" | sed '/^$/d'
}
zsh_complete() {
  timeout 30 zsh -f "$here/zsh_complete.zsh" "$share/zsh/vendor-completions" "$1" | sed 's|\([^ /]\)/$|\1|'
}
# fish shows the candidates that begin with the word as typed when there
# are any, and the ones that only match it loosely (1_K for 1_k) otherwise.
fish_complete() {
  HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home XDG_DATA_DIRS=$share PATH=$tmp/root/bin:$PATH fish -c "complete -C$(printf '%q' "$1")" | cut -f1 | sed 's|\([^ /]\)/$|\1|' |
    word=$(current "$1") awk 'index($0, ENVIRON["word"]) == 1'
}

failed=0
# expect LINE WANT...: every shell offers exactly the candidates WANT.
expect() {
  local line=$1 shell got want
  shift
  want=$(printf '%s\n' "$@" | sort)
  for shell in bash zsh fish; do
    got=$("${shell}_complete" "$line" | sort)
    if [ "$got" != "$want" ]; then
      echo "FAIL: $shell, '$line': got [${got//$'\n'/|}], want [${want//$'\n'/|}]"
      failed=1
    fi
  done
}

options() { printf -- '%s\n' "$@" --help --version; }
mapfile -t abacist_opts < <(options -d -e -k -r -v -z)
mapfile -t measura_opts < <(options -e -h -i -k -o -v --list)
mapfile -t calendo_opts < <(options -c -d -f -R -s -S -u -v -Y)
mapfile -t textshift_opts < <(options -c -e -n -p -s -v -x)

expect "abacist -" "${abacist_opts[@]}"
expect "measura -" "${measura_opts[@]}"
# After --list, the kinds, one of them with blanks.
expect "measura --list le" level length
expect "measura --list amo" 'amount of substance'
expect "calendo -" "${calendo_opts[@]}"
expect "textshift -" "${textshift_opts[@]}"
# abacist's expression is one argument, usually quoted: its last word is
# completed from the operator words, keeping the words before it.
expect "abacist 'd" d depth dlg drop dup
expect "abacist 'c" clear cos cosh
expect "abacist 'l" ldexp ln log logb logx
expect "abacist '1 2 sw" '1 2 swap'
expect "abacist \"3 4 + st" '3 4 + stack'
expect "abacist -e '2 k 5 dr" '2 k 5 drop'
expect "abacist 'qu" quit
expect "abacist 'xyz"
expect "abacist -k "
mapfile -t operators < <(bash_complete "abacist " | sort)
[ "${#operators[@]}" -eq 41 ] || { echo "FAIL: abacist offers ${#operators[@]} operators, not 41"; failed=1; }
for w in + - '*' / % v ^ = '!' dup swap drop clear depth stack; do
  grep -qxF -- "$w" <<<"$(printf '%s\n' "${operators[@]}")" || { echo "FAIL: abacist does not offer $w"; failed=1; }
done
expect "abacist " "${operators[@]}"
expect "abacist '2 3 " "${operators[@]/#/2 3 }"
# Each word offered is one that abacist knows.
abacist=$tmp/root/bin/abacist
"$abacist" '4 3 nosuchword' 2>&1 >/dev/null | grep -q 'unknown operator' || { echo "FAIL: abacist takes nosuchword"; failed=1; }
for w in "${operators[@]}"; do
  ! "$abacist" "4 3 $w" 2>&1 >/dev/null | grep -q 'unknown operator' || { echo "FAIL: abacist does not know $w"; failed=1; }
done
# A format with a blank is one candidate, and each format comes once.
expect "calendo " '@c' '@T' '@s' '@@' '%Y-%m-%d @T'
expect "calendo %" '%Y-%m-%d @T'
expect "calendo -s @" '@c' '@T' '@s' '@@'
# The date words after -d, a step with its blank one candidate.
expect "calendo -d " now today tomorrow yesterday '+1 day' '-1 day' '+1 week' '+1 month' '+1 year'
expect "calendo -d to" today tomorrow
expect "calendo -s -d +1" '+1 day' '+1 week' '+1 month' '+1 year'
# -f takes a file or a folder.
mkdir -p "$tmp/cwd/dates folder"
touch "$tmp/cwd/dates.txt"
cd "$tmp/cwd" || fail "cd"
expect "calendo -f " 'dates folder' 'dates.txt'
expect "calendo -f dates." 'dates.txt'
expect "textshift dates." 'dates.txt'

# measura's units: the same list in every shell, the prefixed forms and the
# ones only -h names among them, and each one a unit that measura accepts.
mapfile -t units < <(bash_complete "measura -i " | sort)
[ "${#units[@]}" -gt 100 ] || fail "measura -i offers ${#units[@]} units"
for u in km kg mL cm mm fm kgf nmi gali pti Tm ohm; do
  grep -qx -- "$u" <<<"$(printf '%s\n' "${units[@]}")" || { echo "FAIL: measura -i does not offer $u"; failed=1; }
done
expect "measura -i " "${units[@]}"
expect "measura -e -o " "${units[@]}"
measura=$tmp/root/bin/measura
for u in "${units[@]}"; do
  "$measura" -i "$u" -o "$u" 1 >/dev/null 2>&1 || { echo "FAIL: measura refuses $u"; failed=1; }
done
mapfile -t k < <(printf '%s\n' "${units[@]}" | grep '^k' | sed 's/^/1_/')
expect "measura 1_k" "${k[@]}"
expect "measura -o m 16_k" "${k[@]/#1_/16_}"

[ $failed -eq 0 ] && echo "completions in bash, zsh and fish: ok"
exit $failed

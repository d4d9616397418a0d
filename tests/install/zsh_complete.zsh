# zsh -f zsh_complete.zsh FPATHDIR LINE: the candidates that zsh's own
# completion system offers at the end of LINE, one a line.  An interactive
# zsh in a pseudo-terminal gets LINE and a tab; every match given to compadd
# is printed, and the shell exits when the completion is done.
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'PROMPT=; RPROMPT=; unsetopt beep; bindkey "^I" complete-word'
zpty -w z 'mark() { print -r -- "<<""$1>>" }; markstart() { mark BEGIN }; markdone() { mark END }'
zpty -w z 'compprefuncs=(markstart); comppostfuncs=(markdone exit)'
zpty -w z 'compadd() { if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi
  local -a h; builtin compadd -A h "$@"; local m; for m in $h; do print -r -- "HIT:$IPREFIX${(Q)m}"; done
  builtin compadd "$@" }'
zpty -w -n z "$2"$'\t'
out=
zpty -r z out '*<<END>>*'
inside=0
for line in "${(@f)out}"; do
  line=${line%$'\r'}
  [[ $line == *'<<BEGIN>>' ]] && inside=1
  (( inside )) && [[ $line == HIT:* ]] && print -r -- "${line#HIT:}"
done
zpty -d z

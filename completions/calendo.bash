# bash completion for calendo
_calendo() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
    -f) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    -d) COMPREPLY=(); return ;;
    esac
    case $cur in
    -*) COMPREPLY=($(compgen -W '-v -s -S -Y -u -R -c -d -f' -- "$cur")) ;;
    *) COMPREPLY=($(compgen -W "'@c' '@T' '@s' '%Y-%m-%d @T'" -- "$cur")) ;;
    esac
}
complete -F _calendo calendo

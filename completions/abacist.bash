# bash completion for abacist
_abacist() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    case $cur in
    -*) COMPREPLY=($(compgen -W '-d -r -z -e -k -v' -- "$cur")) ;;
    *) COMPREPLY=() ;;
    esac
}
complete -F _abacist abacist

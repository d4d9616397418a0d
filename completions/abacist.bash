# bash completion for abacist
_abacist() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $prev == -k ]]; then
        COMPREPLY=()
        return
    fi
    case $cur in
    -*) COMPREPLY=($(compgen -W '-d -e -k -r -v -z --help --version' -- "$cur")) ;;
    *) COMPREPLY=() ;;
    esac
}
complete -F _abacist abacist

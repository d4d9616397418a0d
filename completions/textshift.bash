# bash completion for textshift
_textshift() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local IFS=$'\n'
    case $prev in
    -c | -x | -e | -p) COMPREPLY=(); return ;;
    esac
    case $cur in
    -*) COMPREPLY=($(compgen -W $'-c\n-e\n-n\n-p\n-s\n-v\n-x\n--help\n--version' -- "$cur")) ;;
    *)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        ;;
    esac
}
complete -F _textshift textshift

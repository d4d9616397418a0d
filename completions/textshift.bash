# bash completion for textshift
_textshift() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
    -c | -x | -e | -p) COMPREPLY=(); return ;;
    esac
    case $cur in
    -*) COMPREPLY=($(compgen -W '-c -v -s -n -x -e -p' -- "$cur")) ;;
    *) COMPREPLY=() ;;
    esac
}
complete -F _textshift textshift

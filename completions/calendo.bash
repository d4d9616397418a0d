# bash completion for calendo
_calendo() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local IFS=$'\n'
    case $prev in
    -f)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    -d)
        # The words of date arithmetic; a step is one word with its blank.
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -W $'now\ntoday\ntomorrow\nyesterday\n+1 day\n-1 day\n+1 week\n+1 month\n+1 year' -- "$cur"))
        return
        ;;
    esac
    case $cur in
    -*) COMPREPLY=($(compgen -W $'-c\n-d\n-f\n-R\n-s\n-S\n-u\n-v\n-Y\n--help\n--version' -- "$cur")) ;;
    *)
        # A format holds blanks and shell characters: readline quotes each
        # candidate as a file name when it inserts it, so it stays one word.
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -W $'@c\n@T\n@s\n@@\n%Y-%m-%d @T' -- "$cur"))
        ;;
    esac
}
complete -F _calendo calendo

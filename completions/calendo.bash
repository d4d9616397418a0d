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
        # $2 is the word with its quotes taken off; a backslash stays, as
        # in the \@ an older completion left.
        local word=${2//\\/} f
        COMPREPLY=($(compgen -W $'@c\n@T\n@s\n@@\n%Y-%m-%d @T' -- "$word"))
        # A format with a blank must stay one word, so readline quotes the
        # candidates as file names then; only then, since it would also
        # write an @ as \@ (bash completes host names after one).
        for f in "${COMPREPLY[@]}"; do
            if [[ $f == *' '* ]]; then
                compopt -o filenames 2>/dev/null
                break
            fi
        done
        ;;
    esac
}
complete -F _calendo calendo

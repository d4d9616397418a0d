# fish completion for calendo
complete -c calendo -f
complete -c calendo -s c -d 'use the format %Y-%m-%d %T%z'
complete -c calendo -s d -x -a "now today tomorrow yesterday '+1 day' '-1 day' '+1 week' '+1 month' '+1 year'" \
    -d "print this date instead of the clock's"
complete -c calendo -s f -r -F -d 'print the date of every line of a file'
complete -c calendo -s R -d 'use the format %a, %d %b %Y %T %z'
complete -c calendo -s s -d 'print dates in the Symmetry calendar'
complete -c calendo -s S -d 'read dates in the Symmetry calendar'
complete -c calendo -s u -d 'take the start instant in UTC'
complete -c calendo -s v -d 'print the version and exit'
complete -c calendo -s Y -d 'read and print dates in the Symmetry calendar'
complete -c calendo -l help -d 'print a short usage text and exit'
complete -c calendo -l version -d 'print the version and exit'
complete -c calendo -n '__fish_is_nth_token 1; or not string match -qr -- "^-[df]\$" (commandline -opc)[-1]' \
    -a "'@c' '@T' '@s' '@@' '%Y-%m-%d @T'" -d format

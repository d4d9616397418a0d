# fish completion for abacist
complete -c abacist -f
complete -c abacist -s d -d 'angle mode degrees'
complete -c abacist -s e -d 'print results in exponential notation'
complete -c abacist -s k -x -d 'dozenal digits after the point'
complete -c abacist -s r -d 'angle mode radians'
complete -c abacist -s v -d 'print the version and exit'
complete -c abacist -s z -d 'angle mode half-turns'
complete -c abacist -l help -d 'print a short usage text and exit'
complete -c abacist -l version -d 'print the version and exit'

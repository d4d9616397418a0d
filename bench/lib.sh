# Shared helpers of the benchmark scripts: timing of whole processes, side by
# side, and counts of instructions.  Source it; it defines bench_once,
# bench_race, bench_time, bench_stats, bench_ratio, bench_isnum,
# bench_verdict, bench_instructions, bench_peritem and bench_rise.

# bench_once CMD: sets BENCH_T to the wall time of one run of the command
# line, in microseconds.  The clock is read without a subshell.  A command
# that fails ends the benchmark: its time would mean nothing.
bench_once() {
  local _bench_start=$EPOCHREALTIME _bench_end _bench_status=0
  eval "$1" || _bench_status=$?
  if ((_bench_status != 0)); then
    echo "bench: status $_bench_status from: $1" >&2
    exit 1
  fi
  _bench_end=$EPOCHREALTIME
  BENCH_T=$((${_bench_end/./} - ${_bench_start/./}))
}

# bench_race REPS CMD_A CMD_B: runs the two shell command lines REPS times
# each, interleaved (a b, then b a, and so on), so that a change of machine
# load falls on both.  Each command line carries its own redirections; it
# runs in this shell, so no shell start-up is counted.  Sets BENCH_A and
# BENCH_B to the times in microseconds, one per line.
bench_race() {
  local reps=$1 a=$2 b=$3 _bench_i ta=() tb=()
  for ((_bench_i = 0; _bench_i < reps; _bench_i++)); do
    if ((_bench_i % 2 == 0)); then
      bench_once "$a"; ta+=("$BENCH_T")
      bench_once "$b"; tb+=("$BENCH_T")
    else
      bench_once "$b"; tb+=("$BENCH_T")
      bench_once "$a"; ta+=("$BENCH_T")
    fi
  done
  BENCH_A=$(printf '%s\n' "${ta[@]}")
  BENCH_B=$(printf '%s\n' "${tb[@]}")
}

# bench_time REPS CMD: REPS runs of one command line; sets BENCH_A.
bench_time() {
  local reps=$1 _bench_i t=()
  for ((_bench_i = 0; _bench_i < reps; _bench_i++)); do
    bench_once "$2"; t+=("$BENCH_T")
  done
  BENCH_A=$(printf '%s\n' "${t[@]}")
}

# bench_stats TIMES: "median min" in seconds of microsecond times, one a line.
bench_stats() {
  sort -n <<<"$1" | awk '{ t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "%.6f %.6f\n", m / 1e6, t[1] / 1e6 }'
}

# bench_isnum TEXT: true when TEXT is a number (digits, a point, a sign).
bench_isnum() { [[ $1 =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; }

# bench_ratio A B: A / B with two decimals; "-" where it cannot be measured
# (B is zero, so the time or count was too small to see, or either is not a
# number), never a figure that a goal would count as met.
bench_ratio() {
  if bench_isnum "$1" && bench_isnum "$2"; then
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'
  else
    printf -- -
  fi
}

# bench_verdict NOW GOAL: yes or no for a goal written ">= X" or "<= X" ("no"
# where NOW is not a measured number); "-" where there is no goal.
bench_verdict() {
  case $2 in
  ">= "* | "<= "*)
    if ! bench_isnum "$1"; then
      echo no
    elif [ "${2:0:2}" = ">=" ]; then
      awk -v a="$1" -v b="${2#>= }" 'BEGIN { print (a + 0 >= b + 0) ? "yes" : "no" }'
    else
      awk -v a="$1" -v b="${2#<= }" 'BEGIN { print (a + 0 <= b + 0) ? "yes" : "no" }'
    fi
    ;;
  *) echo - ;;
  esac
}

# bench_instructions CMD: prints the number of instructions that the program
# of the command line runs (valgrind's cachegrind, with no cache simulated).
# CMD is a command line of this shell, its program named first after any
# VAR=value words: "TZ=UTC prog args < in > out".  A count is exact and does
# not depend on the load of the machine, so that one run of each size is
# enough to show how the cost per item grows.
bench_instructions() {
  local log
  log=$(mktemp)
  local cmd=$1 env=""
  while [[ $cmd =~ ^([A-Za-z_][A-Za-z0-9_]*=[^ ]*)\ (.*)$ ]]; do
    env+="${BASH_REMATCH[1]} "
    cmd=${BASH_REMATCH[2]}
  done
  if ! eval "${env}valgrind --tool=cachegrind --cache-sim=no --branch-sim=no --cachegrind-out-file=/dev/null --log-file='$log' $cmd"; then
    echo "bench: failed under valgrind: $1" >&2
    rm -f "$log"
    exit 1
  fi
  sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' "$log" | tr -d ,
  rm -f "$log"
}

# bench_peritem COUNT BASE N BASEN: the cost of each item beyond the cost of a
# run of BASEN items (what any run pays once, start-up and all), with two
# decimals: (COUNT - BASE) / (N - BASEN); "-" where that is not measured.
bench_peritem() {
  awk -v c="$1" -v b="$2" -v n="$3" -v m="$4" 'BEGIN {
    if (n <= m || c < b) printf "-"; else printf "%.2f", (c - b) / (n - m) }'
}

# bench_rise "N COST" lines, smallest N first: "LATE N_LATE EARLY N_EARLY" for
# the pair of sizes over which the cost per item rises most (LATE / EARLY is
# the largest for any smaller size EARLY and larger size LATE), so that a
# cost that falls as a cache warms up is no growth; "- - - -" for fewer than
# two sizes or a cost that was not measured.
bench_rise() {
  awk 'NF == 2 { if ($2 !~ /^[0-9]+(\.[0-9]+)?$/) bad = 1; n[++k] = $1; c[k] = $2 }
    END {
      if (bad || k < 2) { print "- - - -"; exit }
      best = -1
      for (j = 2; j <= k; j++) for (i = 1; i < j; i++) {
        if (c[i] <= 0) continue
        r = c[j] / c[i]
        if (best < 0 || r > best) { best = r; bj = j; bi = i }
      }
      if (best < 0) print "- - - -"; else print c[bj], n[bj], c[bi], n[bi]
    }' <<<"$1"
}

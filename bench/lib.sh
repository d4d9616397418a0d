# Shared helpers of the benchmark scripts: timing of whole processes, side by
# side.  Source it; it defines bench_once, bench_race, bench_time,
# bench_stats and bench_ratio.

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

# bench_ratio A B: A / B with two decimals.
bench_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

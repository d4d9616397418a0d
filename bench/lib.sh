# Shared helpers of the benchmark scripts: deterministic workloads and timing
# of whole processes.  Source it; it defines bench_time and bench_ratio.

# bench_time REPS CMD...: runs CMD (a shell command line) REPS times and sets
# BENCH_MEDIAN and BENCH_MIN to its wall times in seconds.  CMD runs in this
# shell, so no shell's own start-up is counted.
bench_time() {
  local reps=$1
  shift
  local times=() i start end
  for ((i = 0; i < reps; i++)); do
    start=$EPOCHREALTIME
    eval "$*" >/dev/null
    end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')")
  done
  BENCH_MEDIAN=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
  BENCH_MIN=$(printf '%s\n' "${times[@]}" | sort -g | head -n 1)
}

# bench_ratio A B: A / B with two decimals.
bench_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

#!/usr/bin/env bash
# The benchmark's arithmetic and its counter (bench/lib.sh), on tables of
# cases: a ratio that cannot be measured is never a goal met, medians of odd
# and even counts, the cost per item beyond a base run, and instruction
# counts that follow the work a command does.
set -uo pipefail
source "$(dirname "$0")/../../bench/lib.sh"
failed=0
# check WHAT GOT WANT
check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: got '$2', want '$3'"
    failed=1
  fi
}

# bench_ratio A B
while read -r a b want; do
  check "bench_ratio $a $b" "$(bench_ratio "$a" "$b")" "$want"
done <<'CASES'
3 2 1.50
1 3 0.33
0 5 0.00
5 0 -
0 0 -
0.000120 0.000040 3.00
- 2 -
2 - -
CASES

# bench_verdict NOW GOAL
while IFS='|' read -r now goal want; do
  check "bench_verdict '$now' '$goal'" "$(bench_verdict "$now" "$goal")" "$want"
done <<'CASES'
9.5|>= 8|yes
8|>= 8|yes
7.99|>= 8|no
1.29|<= 1.3|yes
1.31|<= 1.3|no
-|<= 1.3|no
-|>= 8|no
0.00|<= 1.3|yes
3|-|-
3|about 1|-
CASES

# bench_peritem COUNT BASE N BASEN
while read -r c b n m want; do
  check "bench_peritem $c $b $n $m" "$(bench_peritem "$c" "$b" "$n" "$m")" "$want"
done <<'CASES'
3000 1000 1100 100 2.00
1000 1000 1100 100 0.00
500 1000 1100 100 -
5000 1000 100 100 -
123456789 100000 1000000 100 123.37
CASES

# bench_rise "N COST" lines: the pair of sizes over which the cost rises most.
while IFS='|' read -r costs want; do
  check "bench_rise $costs" "$(bench_rise "$(tr ',' '\n' <<<"$costs")")" "$want"
done <<'CASES'
1000 10,10000 10,100000 10|10 10000 10 1000
1000 100,10000 50,100000 40|40 100000 50 10000
1000 10,10000 20,100000 15|20 10000 10 1000
1000 20,10000 10,100000 30|30 100000 10 10000
1000 10,10000 -|- - - -
1000 10|- - - -
CASES

# bench_stats TIMES (microseconds): "median min" in seconds.
check "stats of an odd count" "$(bench_stats $'30\n10\n20')" "0.000020 0.000010"
check "stats of an even count" "$(bench_stats $'40\n10\n30\n20')" "0.000025 0.000010"
check "stats of one" "$(bench_stats 7000000)" "7.000000 7.000000"

# bench_instructions: a count, which grows with the work, with the command
# line's variables and redirections in force.
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: the counts are not checked"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
small=$(bench_instructions "seq 1000 > /dev/null")
large=$(bench_instructions "seq 100000 > '$tmp/seq'")
bench_isnum "$small" && bench_isnum "$large" || { echo "FAIL: counts '$small' '$large'"; exit 1; }
check "seq wrote its output" "$(wc -l <"$tmp/seq")" 100000
# 99,000 more lines cost more than 20 instructions each.
((large - small > 99000 * 20)) || { echo "FAIL: seq 100000 counts $large, seq 1000 $small"; failed=1; }
bench_instructions "TZ=Asia/Tokyo LC_ALL=C date -d @0 +%H > '$tmp/hour'" >/dev/null
check "a variable before the program" "$(cat "$tmp/hour")" 09
(bench_instructions "false" >/dev/null 2>&1) && { echo "FAIL: a failing command is counted"; failed=1; }
[ $failed -eq 0 ] && echo "bench/lib.sh: ok"
exit $failed

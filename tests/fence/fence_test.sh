#!/usr/bin/env bash
# fence_test.sh BUILD NAME:HEADER:builds|missing...: builds each probe and
# checks that it builds, or that it fails for the one reason that its header
# is not on its include path.
set -uo pipefail
build=$1
shift
failed=0
for probe in "$@"; do
  IFS=: read -r name header want <<<"$probe"
  log=$(cmake --build "$build" --target "$name" 2>&1)
  status=$?
  if [ "$want" = builds ]; then
    [ $status -eq 0 ] || { echo "FAIL: $name does not build:"; echo "$log"; failed=1; }
  elif [ $status -eq 0 ]; then
    echo "FAIL: $name builds: $header is visible"
    failed=1
  elif ! grep -q "$header: No such file or directory" <<<"$log"; then
    echo "FAIL: $name fails for another reason:"
    echo "$log"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "header fence: $# probes ok"
exit $failed

#!/usr/bin/env bash
# expect_status.sh STATUS PATTERN -- COMMAND...: runs COMMAND, checks its exit status and that
# its output (stdout and stderr) matches PATTERN (an extended regular expression). A failure
# (status 2) must be one line.
set -u
want=$1
pattern=$2
shift 3
out=$("$@" 2>&1)
got=$?
if [ "$got" -ne "$want" ]; then
  echo "expected exit status $want, got $got; output:"
  echo "$out"
  exit 1
fi
if [ "$want" -eq 2 ] && [ "$(wc -l <<<"$out")" -ne 1 ]; then
  echo "expected one error line, got:"
  echo "$out"
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$out"; then
  echo "output does not match /$pattern/:"
  echo "$out"
  exit 1
fi

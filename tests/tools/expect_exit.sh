#!/usr/bin/env bash
# Runs a command and checks its exit status and that its output (stdout and
# stderr together) matches an extended regular expression.
# usage: expect_exit.sh STATUS PATTERN COMMAND [ARG...]
status=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
actual=$?
if [ "$actual" -ne "$status" ]; then
    printf 'exit status %s, expected %s; output:\n%s\n' "$actual" "$status" "$output"
    exit 1
fi
if ! grep -qE -- "$pattern" <<<"$output"; then
    printf 'output does not match /%s/:\n%s\n' "$pattern" "$output"
    exit 1
fi

#!/usr/bin/env bash
# Checks a manual page with groff's man macros and every warning on: the page
# must format without a single line of output and with status 0. Exits 77
# (a skip for CTest) when groff is not installed.
# Usage: man_page_test.sh PAGE
set -uo pipefail
page=$1
if ! command -v groff >/dev/null; then
  echo "skip: groff is not installed (the package groff-base has it)"
  exit 77
fi
output=$(groff -man -ww -z "$page" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$output" ]; then
  echo "FAIL groff -man -ww -z $page (status $status)"
  [ -z "$output" ] || sed 's/^/  /' <<<"$output"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "ok   groff -man -ww -z $page"
echo "1 passed, 0 failed"

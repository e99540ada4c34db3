# What the shell tests share: `check NAME COMMAND...` runs the command and
# prints "ok   NAME" or "FAIL NAME"; `report` prints "N passed, N failed" and
# returns non-zero when anything failed. Source it.
passed=0 failed=0
check() {  # name command...
  local name=$1
  shift
  if "$@"; then
    echo "ok   $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}
report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# Each wrong form on its own; the status of each is printed.
for args in "" "DEFAULT" ".body" "DEFAULT." "DEFAULT.body extra"; do
  # shellcheck disable=SC2086
  "$ORVEX" --filter $args </dev/null 2>&1
  echo "status $?"
done

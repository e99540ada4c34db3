# Each wrong width on its own (the first: none at all), then a word after
# a good one; the status of each is printed.
for width in "" 0 10001 -5 12x 99999 " 8"; do
  "$ORVEX" --filter DEFAULT.body --width ${width:+"$width"} </dev/null 2>&1
  echo "status $?"
done
"$ORVEX" --filter DEFAULT.body --width 20 extra </dev/null 2>&1
echo "status $?"

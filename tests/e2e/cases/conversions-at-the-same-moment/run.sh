# Four conversions of one document at once, then two filters at once; the
# results are compared with one conversion and one filter run alone.
set -e
"$ORVEX" d.orv >/dev/null </dev/null
sed -e '/^  Build: /d' o.txt > alone.txt
for i in 1 2 3 4; do "$ORVEX" d.orv >/dev/null </dev/null & done
wait
sed -e '/^  Build: /d' o.txt | cmp - alone.txt && echo "one whole output file"
grep -v '^\\' d.orv > words.txt
"$ORVEX" --filter DEFAULT.body <words.txt >filtered.txt
"$ORVEX" --filter DEFAULT.body <words.txt >one.txt &
"$ORVEX" --filter DEFAULT.items <words.txt >two.txt &
wait
cmp one.txt filtered.txt && echo "first filter whole"
"$ORVEX" --filter DEFAULT.items <words.txt | cmp - two.txt && echo "second filter whole"
rm -f alone.txt words.txt filtered.txt one.txt two.txt

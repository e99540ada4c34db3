# The same document under three values of SOURCE_DATE_EPOCH, in a time zone
# far from UTC; a value that is no count gives today's year.
set -e
for value in 0 1798113600 253402300799; do
  SOURCE_DATE_EPOCH=$value TZ=Pacific/Kiritimati "$ORVEX" d.orv >/dev/null </dev/null
  grep '^  Build: ' o.txt
done
for value in yesterday -1 1e9; do
  SOURCE_DATE_EPOCH=$value "$ORVEX" d.orv >/dev/null </dev/null
  grep -q "^  Build: .* $(date +%Y)\$" o.txt && echo "$value: the time of the conversion"
done
rm -f o.txt

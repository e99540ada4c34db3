# The number used is one less than the processors, at most 8: the
# machine's own, so the line is compared with it put back as N.
cores=$(getconf _NPROCESSORS_ONLN)
n=$((cores > 9 ? 8 : (cores > 1 ? cores - 1 : 0)))
for value in abc 65 -1; do
  ORVEX_THREADS=$value "$ORVEX" m.orv > out 2> err
  echo "status $?"
  sed "s/; using $n\.$/; using N./" err
done
ORVEX_THREADS=64 "$ORVEX" m.orv > /dev/null
echo "status $?"
cat out

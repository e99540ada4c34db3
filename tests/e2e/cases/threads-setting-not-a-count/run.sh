# The number used is one less than the processors, at most 8: the
# machine's own, so the line is compared with it put back as N. A program
# may count the processors online or only those this process may run on
# (under wine, or when the run is pinned to some cores); both are put back.
used() { echo $(($1 > 9 ? 8 : ($1 > 1 ? $1 - 1 : 0))); }
online=$(used "$(getconf _NPROCESSORS_ONLN)")
allowed=$(used "$(nproc)")
for value in abc 65 -1; do
  ORVEX_THREADS=$value "$ORVEX" m.orv > out 2> err
  echo "status $?"
  sed -e "s/; using $online\.$/; using N./" -e "s/; using $allowed\.$/; using N./" err
done
ORVEX_THREADS=64 "$ORVEX" m.orv > /dev/null
echo "status $?"
cat out

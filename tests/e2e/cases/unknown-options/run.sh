for args in --bogus - '-x' './-x' '-h' '-V' '--check' '-V x'; do
  echo "== $args"
  "$ORVEX" $args > out 2> err < /dev/null
  echo "status $?"
  head -n 2 out
  cat err
done

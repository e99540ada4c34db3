"$ORVEX" --check out.orv
echo "status $?"
"$ORVEX" --check none.orv
echo "status $?"
"$ORVEX" --check missing.orv
echo "status $?"

# The program in a tree of its own, so every place it looks in lies in the
# work folder.
mkdir -p tree/bin
cp "$ORVEX" tree/bin/orvex
exec tree/bin/orvex m.orv

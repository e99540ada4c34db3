# The program copied into an installed tree, run through a relative path,
# then the whole tree moved elsewhere and run again.
set -e
mkdir -p tree/bin
cp "$ORVEX" tree/bin/orvex
tree/bin/orvex --version
mv tree moved
moved/bin/orvex --version
moved/bin/orvex docs/d.orv

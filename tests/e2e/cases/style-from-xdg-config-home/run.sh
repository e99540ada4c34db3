# The program in an installed tree whose share/orvex/format.ini comes last.
set -e
mkdir -p tree/bin
cp "$ORVEX" tree/bin/orvex
tree/bin/orvex --version

trap '' XFSZ
ulimit -f 8
exec "$ORVEX" big.orv

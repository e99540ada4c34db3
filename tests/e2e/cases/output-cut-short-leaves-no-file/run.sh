trap '' XFSZ
ulimit -f 4
exec "$ORVEX" d.orv

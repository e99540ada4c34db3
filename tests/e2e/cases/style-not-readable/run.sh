# As root, whom permissions do not stop, the program runs as nobody.
chmod 755 .
chmod 644 m.orv
chmod 000 format.ini
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$ORVEX" m.orv
fi
exec "$ORVEX" m.orv

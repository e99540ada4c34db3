# The document may not be read: as root, whom permissions do not stop, the
# program runs as nobody.
chmod 755 .
chmod 000 d.orv
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$ORVEX" d.orv
fi
exec "$ORVEX" d.orv

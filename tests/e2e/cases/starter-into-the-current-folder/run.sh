# The program's folder is the work folder, which nobody may write to; the
# current folder is one that anybody may.
mkdir here
chmod 777 here
cd here
if [ "$(id -u)" = 0 ]; then
  chmod 755 ..
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$ORVEX"
fi
chmod 555 ..
"$ORVEX"
status=$?
chmod 755 ..
exit $status

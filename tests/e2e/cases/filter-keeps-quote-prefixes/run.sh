printf '%s\n' '>> A quoted paragraph of mail that goes on well past the end' '>> of the line it started on.' '>' '> And a reply to it.' > mail.txt
"$ORVEX" --filter DEFAULT.body --width 40 < mail.txt > once.txt
"$ORVEX" --filter DEFAULT.body --width 40 < once.txt > twice.txt
cat once.txt
cmp once.txt twice.txt && echo "read back unchanged"

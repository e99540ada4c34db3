" Orvex documents: *.orv files are typeset by orvex(1).
autocmd BufRead,BufNewFile *.orv setfiletype orvex

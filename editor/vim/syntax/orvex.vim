" Vim syntax file for Orvex documents (*.orv), the markup that orvex(1)
" typesets. Install: copy this folder's syntax/ and ftdetect/ files into
" ~/.vim, or add the folder to the runtime path:
"   set runtimepath+=/path/to/orvex/editor/vim
"
" Between blocks a line is empty, a comment (//), a structure command
" (\style{NAME}, \output{NAME}, \line alone) or a block command alone on its
" line (\body, \section, ...). A text or list block ends at \end; inside it
" \line and \tab as words, the soft hyphen \- and the escape words count.
" A verbatim block is copied as it is and ends at \end{ESCAPE} only. Which
" block names are verbatim, and their escape texts, comes from format.ini;
" tell this file with a dictionary of name: escape (the shipped styles'
" code block is the default):
"   let g:orvex_verbatim_blocks = {'code': 'code', 'shell': 'sh'}

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

" The escape words, in command arguments and in text: \\ first, so that
" \\line is a backslash and the word "line".
syntax match orvexEscape /\\\\\|\\spechar\|\\opacc\|\\closeacc/ contained

" Inside text and list blocks: \line and \tab written as words of their own,
" and the soft hyphen \- anywhere in a word.
syntax match orvexInline /\%(^\|\s\)\@1<=\\\%(line\|tab\)\%(\s\|$\)\@=/ contained
syntax match orvexInline /\\-/ contained

" A text or list block: a backslash and a name alone on a line, up to a line
" holding only \end.
syntax region orvexBlock matchgroup=orvexBlockCommand
      \ start=/^\s*\\\%(\%(end\|line\)\s*$\)\@![^{}[:space:]]\+\s*$/
      \ matchgroup=orvexEnd end=/^\s*\\end\s*$/
      \ contains=orvexEscape,orvexInline

" Verbatim blocks: nothing inside is interpreted, not even \end.
function! s:VerbatimBlock(name, escape) abort
  let l:name = escape(a:name, '\/.*$^~[]')
  let l:escape = escape(a:escape, '\/.*$^~[]')
  execute 'syntax region orvexVerbatim matchgroup=orvexBlockCommand'
        \ 'start=/^\s*\\' . l:name . '\s*$/'
        \ 'matchgroup=orvexEnd end=/^\s*\\end\s*{\s*' . l:escape . '\s*}\s*$/'
endfunction
for [s:name, s:escape] in items(get(g:, 'orvex_verbatim_blocks', {'code': 'code'}))
  call s:VerbatimBlock(s:name, s:escape)
endfor
unlet! s:name s:escape

" Structure commands between blocks; their arguments may hold escape words.
syntax match orvexStructure /^\s*\zs\\\%(style\|output\)\ze\s*{/
      \ nextgroup=orvexArgument skipwhite
syntax region orvexArgument start=/{/ end=/}/ oneline contained
      \ contains=orvexEscape nextgroup=orvexArgument skipwhite
syntax match orvexStructure /^\s*\zs\\line\ze\s*$/

" An \end with no open block draws a warning.
syntax match orvexStrayEnd /^\s*\zs\\end\ze\s*$/

" Comments: only between blocks; inside a block // is text.
syntax match orvexComment /^\s*\/\/.*$/ contains=@Spell

" Whether a line is inside a block depends on every line before it.
syntax sync fromstart

highlight default link orvexStructure Statement
highlight default link orvexArgument String
highlight default link orvexBlockCommand Function
highlight default link orvexEnd Keyword
highlight default link orvexStrayEnd Error
highlight default link orvexInline Special
highlight default link orvexEscape SpecialChar
highlight default link orvexComment Comment

let b:current_syntax = 'orvex'
let &cpo = s:cpo_save
unlet s:cpo_save

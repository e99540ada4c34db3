# Where the install puts the files. A POSIX system gets the usual tree under
# the prefix: bin/orvex, share/orvex/format.ini, share/doc/orvex/manual.txt.
# Windows gets one folder, as its package ships it: orvex.exe with
# format.ini and manual.txt beside it (the program finds format.ini there).
if(WIN32)
  # The Windows build and package carry the dictionary that the shipped
  # styles hyphenate with, from Debian's hyphen-en-us.
  set(ORVEX_SHIPPED_DICTIONARY /usr/share/hyphen/hyph_en_US.dic)
  if(NOT EXISTS ${ORVEX_SHIPPED_DICTIONARY})
    message(FATAL_ERROR "${ORVEX_SHIPPED_DICTIONARY} is missing (package hyphen-en-us, "
                        "which tools/setup.sh installs): the Windows build ships it")
  endif()
  set(ORVEX_INSTALL_BINDIR .)
  set(ORVEX_INSTALL_STYLEDIR .)
  set(ORVEX_INSTALL_DOCDIR .)
else()
  set(ORVEX_INSTALL_BINDIR bin)
  set(ORVEX_INSTALL_STYLEDIR share/orvex)
  set(ORVEX_INSTALL_DOCDIR share/doc/orvex)
endif()

# orvex_gzip(FILE TARGET): FILE compressed as Debian wants it, at gzip's best
# and without the file's name and time (-9n, so the bytes are the same on
# every build), into <name>.gz in the current build folder, by TARGET, which
# is part of the default build.
function(orvex_gzip file target)
  find_program(ORVEX_GZIP gzip REQUIRED)
  get_filename_component(name ${file} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND ${ORVEX_GZIP} -9nf ${copy}
    DEPENDS ${file}
    COMMENT "Compressing ${name}")
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
endfunction()

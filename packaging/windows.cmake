# The Windows package, orvex-<version>-win64.zip: one folder with orvex.exe,
# format.ini and manual.txt (cmake/install_layout.cmake), a short README,
# the US English hyphenation dictionary that the shipped DEFAULT style asks
# for, in share\orvex\hyphen\ where the program looks (platform/windows.cpp),
# with its licence text, and the licences of Orvex and of the libraries
# built into the static orvex.exe. The dictionary and the licence texts are
# taken from the Debian packages that the cross build uses: hyphen-en-us,
# libutf8proc2 (the source tools/cross_deps.sh builds), mingw-w64-common
# and gcc-mingw-w64-base.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "orvex-${PROJECT_VERSION}-win64")

set(ORVEX_VERSION ${PROJECT_VERSION})
configure_file(windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# What the package must take from the build machine, by where it goes.
set(orvex_shipped
  "${ORVEX_SHIPPED_DICTIONARY}|share/orvex/hyphen|hyph_en_US.dic"
  "/usr/share/doc/hyphen-en-us/copyright|share/orvex/hyphen|hyph_en_US-copyright.txt"
  "${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright|licenses|orvex.txt"
  "/usr/share/doc/libutf8proc2/copyright|licenses|utf8proc.txt"
  "/usr/share/doc/mingw-w64-common/copyright|licenses|mingw-w64-runtime.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright|licenses|gcc-runtime.txt")
foreach(entry IN LISTS orvex_shipped)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 from)
  list(GET entry 1 folder)
  list(GET entry 2 name)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "${from} is missing: the Windows package ships it "
                        "(tools/setup.sh and tools/windows_tests.sh install it)")
  endif()
  install(FILES ${from} DESTINATION ${folder} RENAME ${name})
endforeach()

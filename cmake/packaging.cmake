# The packages: a .tar.gz of the installed tree and a .deb that installs it
# under /usr. Both hold whatever the install() rules of the project install,
# nothing listed here. Build them with `cmake --build build --target package`
# (or `cpack` in the build folder); they land in the build folder.

set(CPACK_GENERATOR "TGZ;DEB")

set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvex authors")
set(CPACK_PACKAGE_CONTACT "Orvex authors <orvex@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvex.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "plain-text typesetting system with named styles")
set(CPACK_PACKAGE_DESCRIPTION
  "Orvex reads a document written in a small backslash markup and writes a
formatted plain-text file: each block of text filled, aligned or justified
to a width, with its margins and framing lines. How each block looks comes
from a named style in format.ini, shipped in /usr/share/orvex/; the manual
is /usr/share/doc/orvex/manual.txt.")
set(CPACK_STRIP_FILES ON)

# The processor as the system names it (x86_64, aarch64), for the .tar.gz;
# the .deb is named by Debian's convention, name_version_architecture.deb.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" orvex_processor)
set(CPACK_PACKAGE_FILE_NAME "orvex-${PROJECT_VERSION}-${orvex_processor}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (package dpkg-dev) works out the libraries the program links
# and their lowest versions; CPack needs `file` to find the programs to ask
# about. Without them the dependencies are named by hand.
find_program(ORVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ORVEX_FILE file)
if(ORVEX_DPKG_SHLIBDEPS AND ORVEX_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps or file not found: the .deb names its dependencies by hand")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libutf8proc2")
endif()

include(CPack)

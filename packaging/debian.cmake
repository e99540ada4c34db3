# The .tar.gz and the .deb. Both also hold what Debian asks of every
# package in /usr/share/doc/<package>/: the changelog, compressed
# (changelog.gz: a native package's name), and the machine-readable
# copyright file.
set(CPACK_GENERATOR "TGZ;DEB")

orvex_gzip(${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog orvex_changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
              ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright
  DESTINATION ${ORVEX_INSTALL_DOCDIR})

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

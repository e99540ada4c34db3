# Read by cpack before each package is made (CPACK_PROJECT_CONFIG_FILE):
# every file of the package gets the time of cmake/source_date.cmake, so
# that packages of one source tree are the same byte for byte (CPack stamps
# files and archives with SOURCE_DATE_EPOCH when it is set).
include(${CPACK_ORVEX_SOURCE_DIR}/cmake/source_date.cmake)
orvex_source_date(orvex_epoch ${CPACK_ORVEX_SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${orvex_epoch})

# Typesets one document as part of the build: cmake -DORVEX=... -DDOCUMENT=...
# -DFOLDER=... -DSOURCE=... [-DEMULATOR=...] -P typeset.cmake. Copies the
# document into FOLDER, converts it there and fails the build when the
# conversion fails or prints an error or a warning. The trailer's time is
# the source tree's (cmake/source_date.cmake in SOURCE), so the output is
# the same on every build of one tree. EMULATOR, when given, runs the
# program (wine64 for a Windows build).
include(${SOURCE}/cmake/source_date.cmake)
orvex_source_date(epoch ${SOURCE})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
get_filename_component(name "${DOCUMENT}" NAME)
file(COPY "${DOCUMENT}" DESTINATION "${FOLDER}")
execute_process(COMMAND ${EMULATOR} "${ORVEX}" "${FOLDER}/${name}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE transcript
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR transcript MATCHES "(ERROR|WARNING)")
  message(FATAL_ERROR "typesetting ${name} failed:\n${transcript}")
endif()

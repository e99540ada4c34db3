# Typesets one document as part of the build: cmake -DORVEX=... -DDOCUMENT=...
# -DFOLDER=... [-DEMULATOR=...] -P typeset.cmake. Copies the document into
# FOLDER, converts it there and fails the build when the conversion fails or
# prints an error or a warning. EMULATOR, when given, runs the program
# (wine64 for a Windows build).
get_filename_component(name "${DOCUMENT}" NAME)
file(COPY "${DOCUMENT}" DESTINATION "${FOLDER}")
execute_process(COMMAND ${EMULATOR} "${ORVEX}" "${FOLDER}/${name}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE transcript
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR transcript MATCHES "(ERROR|WARNING)")
  message(FATAL_ERROR "typesetting ${name} failed:\n${transcript}")
endif()

# The moment a build stamps into what it makes (the manual's trailer, the
# packages' file times), so that two builds of one tree give the same bytes:
# SOURCE_DATE_EPOCH when the environment sets it; else the time of the
# source tree's last commit; else, outside a Git tree, the date of the
# release in packaging/debian/changelog. For scripts (-P) and CPack:
# include(cmake/source_date.cmake) then orvex_source_date(VARIABLE SOURCE_DIR).
set(ORVEX_RELEASE_DATE_EPOCH 1797941644)  # Tue, 22 Dec 2026 12:14:04 +0000

function(orvex_source_date variable source)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    find_program(ORVEX_GIT git)
    if(ORVEX_GIT)
      execute_process(COMMAND ${ORVEX_GIT} -C ${source} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch "")
      endif()
    endif()
  endif()
  if(epoch STREQUAL "")
    set(epoch ${ORVEX_RELEASE_DATE_EPOCH})
  endif()
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()

# Writes the linker options that make an executable the Season Charts
# library's host. The system's loader, asked to bind every symbol of the
# library with only the libraries it links (ldd -r), names those none of
# them defines: the program's own code. For each, one --undefined (the
# linker takes the object that defines it from the layers' archives) and one
# --export-dynamic-symbol (the library finds it there when it is loaded).
#   cmake -DLDD=ldd -DLIBRARY=<library> -DOUTPUT=<response file> -P season_charts_host.cmake
execute_process(COMMAND ${LDD} -r ${LIBRARY} OUTPUT_VARIABLE listing ERROR_VARIABLE listing
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${LDD} -r ${LIBRARY} failed:\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^undefined symbol: ([^ \t]+)")
    string(APPEND options "--undefined=${CMAKE_MATCH_1}\n--export-dynamic-symbol=${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "${LDD} -r ${LIBRARY} named no symbol of the program's:\n${listing}")
endif()
file(WRITE ${OUTPUT} "${options}")

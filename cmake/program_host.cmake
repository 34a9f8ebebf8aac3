# Writes the linker options that make an executable the host of the libraries
# it loads at run time (the windows' library, Season Charts'). The system's
# loader, asked to bind every symbol of each library with only the libraries
# it links (ldd -r), names those none of them defines; less those that
# PROVIDER defines (the windows' library, loaded first and made global, gives
# Season Charts' its report printer), they are the program's own code. For
# each, one --undefined (the linker takes the object that defines it from the
# layers' archives) and one --export-dynamic-symbol (the library finds it
# there when it is loaded).
#   cmake -DLDD=ldd -DNM=nm "-DLIBRARIES=<library>|<library>" -DPROVIDER=<library>
#         -DOUTPUT=<response file> -P program_host.cmake
execute_process(COMMAND ${NM} --dynamic --defined-only ${PROVIDER} OUTPUT_VARIABLE listing
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} --dynamic --defined-only ${PROVIDER} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(provided "")
foreach(line IN LISTS lines)
  if(line MATCHES " ([^ ]+)$")
    list(APPEND provided ${CMAKE_MATCH_1})
  endif()
endforeach()

string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(symbols "")
foreach(library IN LISTS libraries)
  execute_process(COMMAND ${LDD} -r ${library} OUTPUT_VARIABLE listing ERROR_VARIABLE listing
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${LDD} -r ${library} failed:\n${listing}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^undefined symbol: ([^ \t]+)")
      list(APPEND symbols ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
list(REMOVE_ITEM symbols ${provided})
if(symbols STREQUAL "")
  message(FATAL_ERROR "${LDD} -r named no symbol of the program's in ${LIBRARIES}")
endif()
list(SORT symbols)
set(options "")
foreach(symbol IN LISTS symbols)
  string(APPEND options "--undefined=${symbol}\n--export-dynamic-symbol=${symbol}\n")
endforeach()
file(WRITE ${OUTPUT} "${options}")

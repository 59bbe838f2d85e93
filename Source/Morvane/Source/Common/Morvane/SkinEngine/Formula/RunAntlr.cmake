# Runs the ANTLR 3 tool on one grammar. The tool's C templates print a stream of harmless
# "template error" warnings on every run; they are dropped so that real diagnostics stand out.
# Usage: cmake -DTOOL=... -DGRAMMAR=... -DLIBRARY_DIR=... -DOUTPUT_DIR=... -P RunAntlr.cmake

file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(
    COMMAND ${TOOL} -lib ${LIBRARY_DIR} -fo ${OUTPUT_DIR} ${GRAMMAR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
string(REGEX REPLACE "warning\\(24\\): +template error:[^\n]*\n?" "" output "${output}")
if(output)
    message("${output}")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "antlr3 failed on ${GRAMMAR} (${result})")
endif()

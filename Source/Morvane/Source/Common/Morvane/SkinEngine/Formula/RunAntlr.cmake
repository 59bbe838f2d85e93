# Runs the ANTLR 3 tool on one grammar. The tool's C templates print a stream of harmless
# "template error" warnings on every run; they are dropped so that real diagnostics stand out.
# Usage: cmake -DTOOL=... -DGRAMMAR=... -DLIBRARY_DIR=... -DOUTPUT_DIR=... -P RunAntlr.cmake

file(MAKE_DIRECTORY ${OUTPUT_DIR})
# The tool writes the grammar's path as it is given into the code it generates (the lexer's and the
# parser's file name) and the time of the run into every file's heading: given from its own folder,
# and the time taken out, the files are the same in every clone and every run, so that the compiler
# cache hits them and every file that includes them.
get_filename_component(grammar_folder ${GRAMMAR} DIRECTORY)
get_filename_component(grammar_name ${GRAMMAR} NAME)
execute_process(
    COMMAND ${TOOL} -lib ${LIBRARY_DIR} -fo ${OUTPUT_DIR} ${grammar_name}
    WORKING_DIRECTORY ${grammar_folder}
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
file(GLOB generated ${OUTPUT_DIR}/*.c ${OUTPUT_DIR}/*.h)
foreach(file IN LISTS generated)
    file(READ ${file} text)
    string(REGEX REPLACE "\n \\*[ \t]+-[ \t]+On : [^\n]*" "" text "${text}")
    file(WRITE ${file} "${text}")
endforeach()

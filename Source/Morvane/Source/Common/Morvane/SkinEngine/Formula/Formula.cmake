# Generates the formula lexer and parser from Formula.g into the build folder and compiles
# them, as C, into the Math layer, whose formula builders walk the trees they make.
# Included from Source/CMakeLists.txt once the MorvaneMath target exists.

find_program(MORVANE_ANTLR3 antlr3 REQUIRED)
find_path(MORVANE_ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_library(MORVANE_ANTLR3C_LIBRARY antlr3c REQUIRED)

set(formula_grammar_dir ${CMAKE_CURRENT_LIST_DIR})
set(formula_output_dir ${CMAKE_BINARY_DIR}/Generated/Formula)
set(formula_outputs
    ${formula_output_dir}/FormulaLexer.c ${formula_output_dir}/FormulaLexer.h
    ${formula_output_dir}/FormulaParser.c ${formula_output_dir}/FormulaParser.h
    ${formula_output_dir}/Formula.tokens)

add_custom_command(
    OUTPUT ${formula_outputs}
    COMMAND ${CMAKE_COMMAND} -DTOOL=${MORVANE_ANTLR3} -DGRAMMAR=${formula_grammar_dir}/Formula.g
            -DLIBRARY_DIR=${formula_grammar_dir} -DOUTPUT_DIR=${formula_output_dir}
            -P ${formula_grammar_dir}/RunAntlr.cmake
    DEPENDS ${formula_grammar_dir}/Formula.g ${formula_grammar_dir}/FormulaTokens.tokens
            ${formula_grammar_dir}/RunAntlr.cmake
    COMMENT "Generating the formula lexer and parser"
    VERBATIM)

set(formula_sources ${formula_output_dir}/FormulaLexer.c ${formula_output_dir}/FormulaParser.c)
# Generated code is not ours to clean up: silence its warnings rather than the project's. The parser
# descends one call per bracket: at -Og, as the sanitized builds compile, its frames are too big for a
# host's 512 KB worker thread at the deepest nesting formulas may have, so it keeps -O1 there.
set(formula_options -w)
if(sanitizers)
    list(APPEND formula_options -O1)
endif()
set_source_files_properties(${formula_sources} PROPERTIES COMPILE_OPTIONS "${formula_options}")
morvane_layer_sources(MorvaneMath SOURCES ${formula_sources} INCLUDES ${formula_output_dir} ${MORVANE_ANTLR3C_INCLUDE_DIR}
                      LIBRARIES ${MORVANE_ANTLR3C_LIBRARY})

# cmake -DCHECK=<CheckLayering.cmake> -DFIXTURE=<folder> -P CheckLayeringTest.cmake
#
# Runs the layering check on the fixture, whose five bad includes it must report, each naming the
# file, the header and both layers, and fail; the fixture's good includes (through the DEPENDS
# closure, next to the file, into a nested layer, into a layer inside the folder of another, of a
# platform stand-in, of a generated header) must not be reported.

execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${FIXTURE}/Layers.cmake -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(expected
    "layering: Base/Base.cpp of layer Base includes Middle/Middle.h of layer Middle, which is outside the DEPENDS of Base"
    "layering: Middle/Middle.h of layer Middle includes Side/Side.h of layer Side, which is outside the DEPENDS of Middle"
    "layering: Middle/Shapes/Shape.h of layer Shapes includes Middle/Middle.h of layer Middle, which is outside the DEPENDS of Shapes"
    "layering: Top/Deep/Deep.h of layer Top includes Side/Side.h of layer Side, which is outside the DEPENDS of Top"
    "layering: Top/Nested/Helper.h of layer TopHelpers includes Top/Deep/Deep.h of layer Top, which is outside the DEPENDS of TopHelpers")

set(failures)
if(result EQUAL 0)
    list(APPEND failures "the check passed")
endif()
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}\n" at)
    if(at EQUAL -1)
        list(APPEND failures "missing: ${line}")
    endif()
endforeach()
string(REGEX MATCHALL "layering: [^\n]* of layer [^\n]*\n" reported "${output}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
    list(APPEND failures "${count} breaks reported, ${wanted} expected")
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The layering check misjudged its fixture:\n  ${text}\nIts output:\n${output}")
endif()
message("The layering check reports the fixture's ${wanted} bad includes and nothing else")

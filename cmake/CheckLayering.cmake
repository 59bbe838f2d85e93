# cmake -DLAYERS=<declarations> -P CheckLayering.cmake
#
# Fails when a file of a layer includes a header of another layer that the first layer's DEPENDS
# closure does not reach. The declarations are a CMake script (written by morvane_write_layers, or by
# hand for the check's own test) that sets:
#   MORVANE_LAYERING_SOURCE_DIR      the folder the layer folders are relative to
#   MORVANE_LAYERING_INCLUDE_DIRS    the folders that includes are looked up in
#   MORVANE_LAYERS                   the layer names
#   MORVANE_LAYER_<name>_FOLDER      the layer's folder
#   MORVANE_LAYER_<name>_RECURSE     whether the sub-folders belong to it too
#   MORVANE_LAYER_<name>_DEPENDS     what it links; names that are no layer (platform stand-ins,
#                                    packages) take no part
# A file belongs to the layer with the longest folder that holds it, so a layer nested in another's
# folder owns its own files. Both include forms are read, from headers and sources alike; an include
# is resolved as the compiler would (a quoted one next to the including file first, then the include
# folders), and one that resolves to no layer's file (the platform stand-ins, the system, generated
# code) is not checked.

cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT EXISTS "${LAYERS}")
    message(FATAL_ERROR "layering: no declarations file (pass -DLAYERS=<file>)")
endif()
include("${LAYERS}")

set(extensions h hpp c cpp mm)

# The DEPENDS closure of every layer, the layer itself included.
foreach(layer IN LISTS MORVANE_LAYERS)
    set(closure ${layer})
    set(pending ${MORVANE_LAYER_${layer}_DEPENDS})
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST MORVANE_LAYERS AND NOT next IN_LIST closure)
            list(APPEND closure ${next})
            list(APPEND pending ${MORVANE_LAYER_${next}_DEPENDS})
        endif()
    endwhile()
    set(closure_${layer} ${closure})
endforeach()

# The owner of every file in a layer folder; layers with longer folders are visited later and win.
set(ordered)
foreach(layer IN LISTS MORVANE_LAYERS)
    string(LENGTH "${MORVANE_LAYER_${layer}_FOLDER}" length)
    # Same digit count for every key, so that the text sort is the numeric one.
    math(EXPR key "${length} + 10000")
    list(APPEND ordered "${key}:${layer}")
endforeach()
list(SORT ordered)

set(files)
foreach(entry IN LISTS ordered)
    string(REGEX REPLACE "^[0-9]+:" "" layer "${entry}")
    set(folder "${MORVANE_LAYERING_SOURCE_DIR}/${MORVANE_LAYER_${layer}_FOLDER}")
    set(patterns)
    foreach(extension IN LISTS extensions)
        list(APPEND patterns "${folder}/*.${extension}")
    endforeach()
    if(MORVANE_LAYER_${layer}_RECURSE)
        file(GLOB_RECURSE found ${patterns})
    else()
        file(GLOB found ${patterns})
    endif()
    foreach(path IN LISTS found)
        string(MD5 key "${path}")
        if(NOT DEFINED owner_${key})
            list(APPEND files "${path}")
        endif()
        set(owner_${key} ${layer})
    endforeach()
endforeach()

function(relative_name path out)
    file(RELATIVE_PATH name "${MORVANE_LAYERING_SOURCE_DIR}" "${path}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(breaks 0)
foreach(path IN LISTS files)
    string(MD5 key "${path}")
    set(layer ${owner_${key}})
    get_filename_component(directory "${path}" DIRECTORY)
    file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1" form "${line}")
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\2" name "${line}")
        set(candidates)
        if(form STREQUAL "\"")
            list(APPEND candidates "${directory}")
        endif()
        list(APPEND candidates ${MORVANE_LAYERING_INCLUDE_DIRS})
        set(header)
        foreach(candidate IN LISTS candidates)
            if(EXISTS "${candidate}/${name}" AND NOT IS_DIRECTORY "${candidate}/${name}")
                get_filename_component(header "${candidate}/${name}" ABSOLUTE)
                break()
            endif()
        endforeach()
        if(NOT header)
            continue()
        endif()
        string(MD5 header_key "${header}")
        set(header_layer ${owner_${header_key}})
        if(NOT header_layer OR header_layer IN_LIST closure_${layer})
            continue()
        endif()
        relative_name("${path}" file_name)
        relative_name("${header}" header_name)
        message("layering: ${file_name} of layer ${layer} includes ${header_name} of layer ${header_layer}, "
                "which is outside the DEPENDS of ${layer}")
        math(EXPR breaks "${breaks} + 1")
    endforeach()
endforeach()

list(LENGTH files checked)
list(LENGTH MORVANE_LAYERS layers)
if(breaks GREATER 0)
    message(FATAL_ERROR "layering: ${breaks} includes break the layering (${checked} files of ${layers} layers)")
endif()
message("layering: holds for ${checked} files of ${layers} layers")

# Target helpers. A layer is one folder and one static library, and it links only the layers its
# DEPENDS list names. The linker alone does not hold the layering (an include of a header-only class
# links nothing), so the build also checks the includes: morvane_layer records each layer's folder
# and DEPENDS, morvane_write_layers writes them into the build tree at configure time, and the
# "layering" test (cmake/CheckLayering.cmake) fails on every include of a framework header whose
# layer lies outside the including layer's DEPENDS closure, naming the file, the header and both
# layers.

set(MORVANE_FRAMEWORK_DIR ${PROJECT_SOURCE_DIR}/Source/Morvane/Source/Common)
set(MORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR}/Source)

# morvane_link(<target> <scope> <items>...)
# Links layers whole: their classes register their factories from static initializers that
# nothing references by name, which a plain static link would drop.
function(morvane_link target scope)
    set(items)
    foreach(item IN LISTS ARGN)
        if(TARGET ${item})
            get_target_property(is_layer ${item} MORVANE_LAYER)
            get_target_property(type ${item} TYPE)
            if(is_layer AND type STREQUAL "STATIC_LIBRARY")
                set(item "$<LINK_LIBRARY:WHOLE_ARCHIVE,${item}>")
            endif()
        endif()
        list(APPEND items ${item})
    endforeach()
    target_link_libraries(${target} ${scope} ${items})
endfunction()

# morvane_remove_under(<list variable> <folder/>): drops the paths that lie under the folder.
function(morvane_remove_under list folder)
    set(kept)
    foreach(path IN LISTS ${list})
        string(FIND "${path}" "${folder}" at)
        if(NOT at EQUAL 0)
            list(APPEND kept ${path})
        endif()
    endforeach()
    set(${list} ${kept} PARENT_SCOPE)
endfunction()

# morvane_layer(<target> <folder> [RECURSE] [DEPENDS <targets>...] [PACKAGES <imported targets>...])
# Builds every .cpp of <folder> (relative to Source/) into the static library <target>. With RECURSE
# the sub-folders of <folder> belong to the layer too (a layer whose namespaces nest, such as the GUI),
# except those that are the folder of a layer declared before it: a sub-folder that is a layer of
# its own is declared first.
function(morvane_layer target folder)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS;PACKAGES" ${ARGN})
    set(glob GLOB)
    if(ARG_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS ${MORVANE_SOURCE_DIR}/${folder}/*.cpp ${MORVANE_SOURCE_DIR}/${folder}/*.c)
    file(${glob} headers CONFIGURE_DEPENDS ${MORVANE_SOURCE_DIR}/${folder}/*.h)
    if(ARG_RECURSE)
        get_property(layers GLOBAL PROPERTY MORVANE_LAYERS)
        foreach(layer IN LISTS layers)
            get_property(nested GLOBAL PROPERTY MORVANE_LAYER_${layer}_FOLDER)
            string(FIND "${nested}" "${folder}/" at)
            if(at EQUAL 0)
                morvane_remove_under(sources "${MORVANE_SOURCE_DIR}/${nested}/")
                morvane_remove_under(headers "${MORVANE_SOURCE_DIR}/${nested}/")
            endif()
        endforeach()
    endif()
    set_property(GLOBAL APPEND PROPERTY MORVANE_LAYERS ${target})
    set_property(GLOBAL PROPERTY MORVANE_LAYER_${target}_FOLDER ${folder})
    set_property(GLOBAL PROPERTY MORVANE_LAYER_${target}_RECURSE ${ARG_RECURSE})
    set_property(GLOBAL PROPERTY MORVANE_LAYER_${target}_DEPENDS ${ARG_DEPENDS})
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE ${headers})
        set(scope INTERFACE)
    endif()
    set_target_properties(${target} PROPERTIES MORVANE_LAYER TRUE)
    target_include_directories(${target} ${scope} ${MORVANE_FRAMEWORK_DIR} ${MORVANE_SOURCE_DIR})
    morvane_link(${target} ${scope} ${ARG_DEPENDS} ${ARG_PACKAGES})
endfunction()

# morvane_write_layers(<file>)
# Writes every layer declared so far (its folder, whether its sub-folders belong to it, its DEPENDS)
# and the include folders that framework includes are found in, as a CMake script that the layering
# check reads. Called once the last layer is declared.
function(morvane_write_layers file)
    get_property(layers GLOBAL PROPERTY MORVANE_LAYERS)
    set(text "# Generated at configure time from the morvane_layer declarations; read by CheckLayering.cmake.\n")
    string(APPEND text "set(MORVANE_LAYERING_SOURCE_DIR \"${MORVANE_SOURCE_DIR}\")\n")
    string(APPEND text "set(MORVANE_LAYERING_INCLUDE_DIRS \"${MORVANE_FRAMEWORK_DIR};${MORVANE_SOURCE_DIR}\")\n")
    string(APPEND text "set(MORVANE_LAYERS \"${layers}\")\n")
    foreach(layer IN LISTS layers)
        get_property(folder GLOBAL PROPERTY MORVANE_LAYER_${layer}_FOLDER)
        get_property(recurse GLOBAL PROPERTY MORVANE_LAYER_${layer}_RECURSE)
        get_property(depends GLOBAL PROPERTY MORVANE_LAYER_${layer}_DEPENDS)
        string(APPEND text "set(MORVANE_LAYER_${layer}_FOLDER \"${folder}\")\n")
        string(APPEND text "set(MORVANE_LAYER_${layer}_RECURSE ${recurse})\n")
        string(APPEND text "set(MORVANE_LAYER_${layer}_DEPENDS \"${depends}\")\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# mv_platform_component(<Name> [DEPENDS <components>...] [PACKAGES <imported targets>...])
# A stand-in of a platform interface: the shared library MvPlatform<Name> built from
# Source/Platform/<Name>, linked with --no-undefined against earlier components only.
function(mv_platform_component name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PACKAGES" ${ARGN})
    set(target MvPlatform${name})
    file(GLOB sources CONFIGURE_DEPENDS ${MORVANE_SOURCE_DIR}/Platform/${name}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${MORVANE_SOURCE_DIR}/Platform/${name}/*.h)
    add_library(${target} SHARED ${sources} ${headers})
    target_compile_definitions(${target} PRIVATE MV_PLATFORM_BUILDING)
    target_include_directories(${target} PUBLIC ${MORVANE_SOURCE_DIR})
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
endfunction()

# morvane_tests(<target> <folder> [RECURSE] [DEPENDS <targets>...])
# One GoogleTest executable from every .cpp of Tests/<folder> (and its sub-folders with RECURSE),
# registered with CTest.
function(morvane_tests target folder)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS" ${ARGN})
    set(glob GLOB)
    if(ARG_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    morvane_link(${target} PRIVATE ${ARG_DEPENDS} MorvaneTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
    # Tests run in their source folder (Tests/Data is found above it) and with the platform's user
    # folders rooted in the build tree, so that no test touches the real home. The discovered
    # tests take one environment entry only. Listing a large sanitized binary can take seconds on a
    # busy two-core machine, so the discovery waits longer than CMake's five seconds.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/TestHome)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/Tests/${folder}
                         PROPERTIES ENVIRONMENT "MV_PLATFORM_HOME=${PROJECT_BINARY_DIR}/TestHome")
endfunction()

# morvane_benchmark(<target> <folder> [DEPENDS <targets>...])
function(morvane_benchmark target folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Benchmarks/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    morvane_link(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

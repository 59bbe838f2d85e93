# Target helpers. A layer is one folder and one static library, and it links only the layers its
# DEPENDS list names. The linker alone does not hold the layering (an include of a header-only class
# links nothing), so the build also checks the includes: morvane_layer records each layer's folder
# and DEPENDS, morvane_write_layers writes them into the build tree at configure time, and the
# "layering" test (cmake/CheckLayering.cmake) fails on every include of a framework header whose
# layer lies outside the including layer's DEPENDS closure, naming the file, the header and both
# layers.
#
# A layer's sources compile once, into the object library <layer>Objects. The static library <layer>
# holds them for the images that ship the framework inside them (the deliverables and the test images
# made like them). With tests on, the same objects also make the shared library <layer>Shared, which
# the test programs, the benchmarks and the host program link: a test program then carries only its
# own tests, however many layers lie below them, and starts without loading the whole framework twice.
# The shared libraries need the framework's symbols visible, so a build with tests compiles the
# framework and the tests with default visibility; the images still export only their entry points,
# through their version scripts.

set(MORVANE_FRAMEWORK_DIR ${PROJECT_SOURCE_DIR}/Source/Morvane/Source/Common)
set(MORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR}/Source)
set(MORVANE_SHARED_LAYERS ${MORVANE_TESTS})
set(MORVANE_SHARED_TEST_EXPORTS ${PROJECT_SOURCE_DIR}/cmake/SharedTestImages.map)

# morvane_shared_exports(<target>): the exports of a test build's shared library or program that links
# the layers shared (cmake/SharedTestImages.map).
function(morvane_shared_exports target)
    if(MORVANE_SHARED_LAYERS)
        target_link_options(${target} PRIVATE -Wl,--version-script=${MORVANE_SHARED_TEST_EXPORTS})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MORVANE_SHARED_TEST_EXPORTS})
    endif()
endfunction()

# morvane_link(<target> <scope> <items>...)
# Links layers whole and static, as an image that ships the framework does: their classes register
# their factories from static initializers that nothing references by name, which a plain static link
# would drop.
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

# morvane_sanitized_image(<target>)
# In a sanitized build, an image that links the framework whole keeps its line tables but not its
# symbol table. The table names the framework's own functions, which the image's version script
# hides, and a report names them from the line tables all the same; without it the images made like
# the deliverables stay under 100 MB, most of which is the sanitizers' records of every check.
function(morvane_sanitized_image target)
    if(sanitizers)
        add_custom_command(TARGET ${target} POST_BUILD
                           COMMAND ${CMAKE_STRIP} --strip-all --keep-section=.debug_* $<TARGET_FILE:${target}>
                           VERBATIM)
    endif()
endfunction()

# morvane_link_shared(<target> <scope> <items>...)
# Links layers as a test program does: their shared libraries when the build has them, else whole and
# static as morvane_link does. A static library of the platform that is linked whole (the host's kit)
# becomes part of the one target that names it, privately, so that no image holds it twice.
function(morvane_link_shared target scope)
    if(NOT MORVANE_SHARED_LAYERS)
        morvane_link(${target} ${scope} ${ARGN})
        return()
    endif()
    set(items)
    set(whole)
    foreach(item IN LISTS ARGN)
        if(TARGET ${item}Shared)
            list(APPEND items ${item}Shared)
        elseif(TARGET ${item})
            get_target_property(is_layer ${item} MORVANE_LAYER)
            get_target_property(type ${item} TYPE)
            if(is_layer AND type STREQUAL "STATIC_LIBRARY")
                list(APPEND whole ${item})
            else()
                list(APPEND items ${item})
            endif()
        else()
            list(APPEND items ${item})
        endif()
    endforeach()
    target_link_libraries(${target} ${scope} ${items})
    if(whole)
        morvane_link(${target} PRIVATE ${whole})
    endif()
endfunction()

# morvane_unity_sources(<out variable> <folder of the include root> <name> <sources>...)
# Groups the .cpp files among <sources> into batches of MORVANE_UNITY_BATCH files, each compiled as one
# translation unit that includes its files by their path below <folder> (an include folder of the
# target, so that a compiler cache hits from any clone). A batch compiles the inline functions and
# templates that its files share once, not once per file, which is where most of a sanitized build's
# time goes. The files themselves stay in the target, marked as headers. Other sources pass unchanged,
# and so do the files that MORVANE_UNITY_ALONE names by their path below the project's folder: files
# whose file-local names would meet another file's in one translation unit.
set(MORVANE_UNITY_BATCH 10 CACHE STRING "Source files per compiled batch; 0 or 1 compiles every file alone")
function(morvane_unity_sources out root name)
    set(files)
    set(others)
    foreach(source IN LISTS ARGN)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        if(source MATCHES "\\.cpp$" AND NOT relative IN_LIST MORVANE_UNITY_ALONE)
            list(APPEND files ${source})
        else()
            list(APPEND others ${source})
        endif()
    endforeach()
    if(MORVANE_UNITY_BATCH LESS 2 OR NOT files)
        set(${out} ${ARGN} PARENT_SCOPE)
        return()
    endif()
    list(SORT files)
    set(batches)
    set(text "")
    set(count 0)
    list(LENGTH files remaining)
    foreach(source IN LISTS files)
        file(RELATIVE_PATH path ${root} ${source})
        string(APPEND text "#include \"${path}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR remaining "${remaining} - 1")
        if(count EQUAL MORVANE_UNITY_BATCH OR remaining EQUAL 0)
            list(LENGTH batches index)
            set(batch ${CMAKE_BINARY_DIR}/Unity/${name}/${name}${index}.cpp)
            # Written only when its list changes, so that a configure run rebuilds nothing.
            file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
            list(APPEND batches ${batch})
            set(text "")
            set(count 0)
        endif()
    endforeach()
    set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON)
    # GCC reads the included files as headers, and warns of every class in one of them that derives
    # from a file-local class (each test of a fixture does): in a batch that is how it should be.
    set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS
                                "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
    set(${out} ${batches} ${files} ${others} PARENT_SCOPE)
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
    if(NOT sources)
        # A layer of headers only, in both forms, so that it brings the layers below it as its user links
        # them.
        add_library(${target} INTERFACE ${headers})
        morvane_link(${target} INTERFACE ${ARG_DEPENDS} ${ARG_PACKAGES})
        set(variants ${target})
        if(MORVANE_SHARED_LAYERS)
            add_library(${target}Shared INTERFACE)
            morvane_link_shared(${target}Shared INTERFACE ${ARG_DEPENDS} ${ARG_PACKAGES})
            list(APPEND variants ${target}Shared)
        endif()
        foreach(variant IN LISTS variants)
            set_target_properties(${variant} PROPERTIES MORVANE_LAYER TRUE)
            target_include_directories(${variant} INTERFACE ${MORVANE_FRAMEWORK_DIR} ${MORVANE_SOURCE_DIR})
        endforeach()
        return()
    endif()
    morvane_unity_sources(sources ${MORVANE_SOURCE_DIR} ${target} ${sources})
    add_library(${target}Objects OBJECT ${sources} ${headers})
    add_library(${target} STATIC $<TARGET_OBJECTS:${target}Objects>)
    set(variants ${target}Objects ${target})
    if(MORVANE_SHARED_LAYERS)
        add_library(${target}Shared SHARED $<TARGET_OBJECTS:${target}Objects>)
        morvane_shared_exports(${target}Shared)
        list(APPEND variants ${target}Shared)
    endif()
    foreach(variant IN LISTS variants)
        set_target_properties(${variant} PROPERTIES MORVANE_LAYER TRUE)
        target_include_directories(${variant} PUBLIC ${MORVANE_FRAMEWORK_DIR} ${MORVANE_SOURCE_DIR})
    endforeach()
    # The objects take the usage requirements of what they link; the static library links the layers
    # below whole, the shared one links their shared libraries.
    target_link_libraries(${target}Objects PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    morvane_link(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    if(MORVANE_SHARED_LAYERS)
        morvane_link_shared(${target}Shared PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    endif()
endfunction()

# morvane_layer_sources(<layer> [SOURCES <files>...] [INCLUDES <folders>...] [LIBRARIES <items>...])
# Adds sources that are not in the layer's folder (generated code), the folders their headers lie in
# and the libraries they need, to every variant of the layer.
function(morvane_layer_sources target)
    cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;LIBRARIES" ${ARGN})
    target_sources(${target}Objects PRIVATE ${ARG_SOURCES})
    foreach(variant ${target}Objects ${target} ${target}Shared)
        if(TARGET ${variant})
            target_include_directories(${variant} PUBLIC ${ARG_INCLUDES})
            target_link_libraries(${variant} PUBLIC ${ARG_LIBRARIES})
        endif()
    endforeach()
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
    # A component exports what its headers declare for export, whatever the framework's visibility.
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)
    target_compile_definitions(${target} PRIVATE MV_PLATFORM_BUILDING)
    target_include_directories(${target} PUBLIC ${MORVANE_SOURCE_DIR})
    # Never unloaded once loaded, as the system's frameworks are not: the classes a component registers
    # with the runtime stand-in stay valid when the last image that brought it in (a deliverable
    # loaded by a host, which may load it again) is unloaded.
    target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-z,nodelete)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
endfunction()

# morvane_tests(<target> <folder> [RECURSE] [SEPARATE] [DEPENDS <targets>...] [SHARDS <count>])
# One GoogleTest executable from every .cpp of Tests/<folder> (and its sub-folders with RECURSE),
# registered with CTest as <count> shards, "<target>.<n>of<count>", each a process that runs every
# count-th test case of the program (GoogleTest's own sharding), all labelled <target>. The files
# compile in batches (morvane_unity_sources), or each alone with SEPARATE. A case never
# relies on a process of its own: the fixtures reset what a case relies on. Without SHARDS a program
# gets one shard per MORVANE_TESTS_PER_SHARD tests that its sources declare, so that a test run
# spreads over the cores without paying a process start for each case.
set(MORVANE_TESTS_PER_SHARD 40)
function(morvane_tests target folder)
    cmake_parse_arguments(ARG "RECURSE;SEPARATE" "SHARDS" "DEPENDS" ${ARGN})
    set(glob GLOB)
    if(ARG_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(ARG_SEPARATE)
        set(compiled ${sources})
    else()
        morvane_unity_sources(compiled ${PROJECT_SOURCE_DIR}/Tests ${target} ${sources})
    endif()
    add_executable(${target} ${compiled})
    morvane_link_shared(${target} PRIVATE ${ARG_DEPENDS} MorvaneTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
    morvane_shared_exports(${target})
    # Every test file reads GoogleTest's header, the largest part of what it compiles: it is
    # precompiled once for all the test programs, by a program of none, compiled as they are.
    if(NOT TARGET MorvaneTestsHeader)
        set(empty ${CMAKE_BINARY_DIR}/Unity/MorvaneTestsHeader.cpp)
        file(CONFIGURE OUTPUT ${empty} CONTENT "int main() { return 0; }\n" @ONLY)
        add_executable(MorvaneTestsHeader ${empty})
        target_link_libraries(MorvaneTestsHeader PRIVATE GTest::gtest)
        target_precompile_headers(MorvaneTestsHeader PRIVATE <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM MorvaneTestsHeader)

    set(shards ${ARG_SHARDS})
    if(NOT shards)
        set(declared 0)
        foreach(source IN LISTS sources)
            file(STRINGS ${source} cases REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
            list(LENGTH cases count)
            math(EXPR declared "${declared} + ${count}")
        endforeach()
        math(EXPR shards "(${declared} + ${MORVANE_TESTS_PER_SHARD} - 1) / ${MORVANE_TESTS_PER_SHARD}")
        if(shards LESS 1)
            set(shards 1)
        endif()
    endif()
    # Tests run in their source folder (Tests/Data is found above it) and with the platform's user
    # folders rooted in the build tree, so that no test touches the real home.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/TestHome)
    foreach(shard RANGE 1 ${shards})
        math(EXPR index "${shard} - 1")
        set(name ${target}.${shard}of${shards})
        add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/Tests/${folder})
        set_tests_properties(${name} PROPERTIES LABELS ${target} ENVIRONMENT
            "MV_PLATFORM_HOME=${PROJECT_BINARY_DIR}/TestHome;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# morvane_test_paths(<target> <PRIVATE|PUBLIC|INTERFACE> <NAME> <path> [<NAME> <path>]...)
# Gives the target's sources the macro NAME, a C string of <path> (a generator expression such as
# $<TARGET_FILE:...> is fine). The path stays off the compile line, where it would make every test
# file's command differ between clones of the tree and miss the compiler cache: the macro expands to a
# call of Morvane::Tests::TestPath (Tests/Support/TestPaths.h, which a file using it includes), and the
# path goes to <build>/TestPaths.txt, which morvane_write_test_paths writes once every test target has
# registered its paths. The key names the target too, so that two programs may give one macro name
# their own folders.
function(morvane_test_paths target scope)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "morvane_test_paths(${target}): give NAME and path pairs")
    endif()
    while(pairs)
        list(POP_FRONT pairs name path)
        set(key ${target}:${name})
        get_property(known GLOBAL PROPERTY MORVANE_TEST_PATH_KEYS)
        if(key IN_LIST known)
            message(FATAL_ERROR "morvane_test_paths: ${key} is registered twice")
        endif()
        set_property(GLOBAL APPEND PROPERTY MORVANE_TEST_PATH_KEYS ${key})
        set_property(GLOBAL APPEND_STRING PROPERTY MORVANE_TEST_PATH_LINES "${key}=${path}\n")
        target_compile_definitions(${target} ${scope} "${name}=::Morvane::Tests::TestPath(\"${key}\")")
    endwhile()
endfunction()

# morvane_write_test_paths(): writes <build>/TestPaths.txt from every morvane_test_paths call so far,
# at generation time (the paths of built files are known only then). Called once, after the last.
function(morvane_write_test_paths)
    get_property(lines GLOBAL PROPERTY MORVANE_TEST_PATH_LINES)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/TestPaths.txt CONTENT "${lines}")
endfunction()

# morvane_benchmark(<target> <folder> [DEPENDS <targets>...])
function(morvane_benchmark target folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Benchmarks/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    morvane_link_shared(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
    morvane_shared_exports(${target})
endfunction()

# Compiler settings shared by every target of the tree.

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE)
    # A base directory makes the cache hit from any clone of the tree, wherever it lies.
    # The precompiled headers of the test programs hit too, as the cache's manual asks for them.
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
                 CCACHE_SLOPPINESS=pch_defines,time_macros ${MORVANE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_compile_options(-Wall -Wextra)
# The test build (the one CI runs) with gcc, the compiler scripts/setup installs, turns every warning into
# an error, so that none comes back unseen. A newer gcc may warn about code this one accepts and so
# fail a first build: -DMORVANE_WERROR=OFF builds it anyway, until the warning is mended.
option(MORVANE_WERROR "Warnings are errors in a gcc test build" ON)
if(MORVANE_TESTS AND MORVANE_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Werror)
    message(STATUS "Warnings are errors in this test build (-DMORVANE_WERROR=OFF builds past them)")
endif()

# The DSP arithmetic is bit-exact: no fused multiply-add and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math)

string(TOLOWER "${MORVANE_SANITIZE}" sanitize)
if(sanitize STREQUAL "thread")
    # ThreadSanitizer cannot share a process with AddressSanitizer, so it is a build of its own. It does
    # not model the fences of the lock-free code; gcc says so at each (-Wtsan), a note that stays a
    # warning where warnings are errors.
    set(sanitizers -fsanitize=thread)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-error=tsan)
    endif()
elseif(sanitize STREQUAL "address" OR sanitize MATCHES "^(on|yes|true|1)$")
    # The undefined group leaves out the casts of out-of-range floating values to integers, which a
    # skin's numbers reach; they are asked for by name and halt like the rest.
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow
                   -fno-sanitize-recover=undefined,float-cast-overflow)
elseif(MORVANE_SANITIZE)
    message(FATAL_ERROR "MORVANE_SANITIZE=${MORVANE_SANITIZE}: use OFF, ON, address or thread")
endif()
if(sanitizers)
    # Line tables are all that a sanitizer report needs for its stack (file, line, function), and -Og
    # keeps the code debuggable; a full -g with -O1 made the test build more than three times as slow to
    # compile, for reports that read the same.
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -Og -g1)
    add_link_options(${sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # clang links its sanitizer runtime statically into executables only, so the shared libraries
        # and modules, linked with --no-undefined, would miss it: every image links the shared runtime,
        # as gcc's images do, and finds it in the compiler's own folder.
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                        OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(runtime_folder "${runtime}" DIRECTORY)
        add_link_options(-shared-libsan -Wl,-rpath,${runtime_folder})
    endif()
endif()

# The sanitizers give every check and every global its own static record, each with a relocation: a
# test build's image holds millions of them. Packed relative relocations keep the images small and
# quick to load; the shipped build stays as it is.
if(sanitizers)
    # Line tables compressed (the reports' symbolizer reads them as they are), and every function and
    # record in a section of its own, so that an image keeps only what its exports and its static
    # initialisers reach: the images made like the deliverables carry the whole framework otherwise.
    add_compile_options(-gz -ffunction-sections -fdata-sections)
    add_link_options(-gz -Wl,--gc-sections)
endif()
if(MORVANE_TESTS)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" MORVANE_HAVE_PACKED_RELOCATIONS)
    if(MORVANE_HAVE_PACKED_RELOCATIONS)
        add_link_options(-Wl,-z,pack-relative-relocs)
    endif()
endif()

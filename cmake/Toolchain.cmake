# Compiler settings shared by every target of the tree.

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE)
    # A base directory makes the cache hit from any clone of the tree, wherever it lies.
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${MORVANE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_compile_options(-Wall -Wextra)

# The DSP arithmetic is bit-exact: no fused multiply-add and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math)

string(TOLOWER "${MORVANE_SANITIZE}" sanitize)
if(sanitize STREQUAL "thread")
    # ThreadSanitizer cannot share a process with AddressSanitizer, so it is a build of its own.
    set(sanitizers -fsanitize=thread)
elseif(sanitize STREQUAL "address" OR sanitize MATCHES "^(on|yes|true|1)$")
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(MORVANE_SANITIZE)
    message(FATAL_ERROR "MORVANE_SANITIZE=${MORVANE_SANITIZE}: use OFF, ON, address or thread")
endif()
if(sanitizers)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -O1 -g)
    add_link_options(${sanitizers})
endif()

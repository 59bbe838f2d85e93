# One run of `rtas-host snapshot` over the hosting skin, as a user runs it, and its checks:
#   cmake -DHOST=rtas-host -DPLUGIN=phaser-stereo -DHOME=dir -DSCRIPT=file -DSTATE=chunk -DPNG=file
#         [-DCHECKER=hosting-capture-check -DCAPTURE=IRCapture1.wav -DRATE=48000 -DCHANNELS=2]
#         [-DFRESH_PREFS=global.pref] [-DLOAD_STATE=chunk] [-DWINDOW=title] [-DREFERENCE=IRCapture1.wav]
#         [-DPICTURES=name.png:WxH,...] [-DAU_PATH=dir] [-DLSAN_SUPPRESSIONS=file]
#         [-DREAL_MODULE=file -DPACKAGE=name] [-DRENDER=output.wav] -P RunHostingSnapshot.cmake
# FRESH_PREFS starts from an empty home holding only that preferences file, in the deliverable's
# preferences folder; WINDOW is a window title the run must list; PICTURES are the PNG files the
# script writes beside PNG, each with the size of the window it pictures; the capture, under the
# home's Documents folder, is checked against the test plug-ins' response and, with REFERENCE, against
# an earlier capture. REAL_MODULE names a real effect's module that the run hosts: without it the run
# is skipped with one line naming its PACKAGE, and the capture is checked as any effect's response.
# RENDER then renders the default input through the deliverable with the saved state, which must stay
# finite.

set(required HOST PLUGIN HOME SCRIPT STATE PNG)
if(DEFINED CAPTURE)
    list(APPEND required CHECKER RATE CHANNELS)
endif()
foreach(name ${required})
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "RunHostingSnapshot: ${name} is not given")
    endif()
endforeach()

if(DEFINED FRESH_PREFS)
    file(REMOVE_RECURSE ${HOME})
    file(MAKE_DIRECTORY "${HOME}/.config/Preferences/Quendrix Audio/${PLUGIN}")
    file(COPY_FILE ${FRESH_PREFS} "${HOME}/.config/Preferences/Quendrix Audio/${PLUGIN}/global.pref")
endif()

if(DEFINED REAL_MODULE AND NOT EXISTS ${REAL_MODULE})
    message("skipped: ${REAL_MODULE} is missing; install ${PACKAGE}")
    return()
endif()

set(ENV{MV_PLATFORM_HOME} ${HOME})
if(DEFINED AU_PATH)
    set(ENV{MV_PLATFORM_AU_PATH} ${AU_PATH})
endif()
if(DEFINED LSAN_SUPPRESSIONS)
    # The leak checker of this compiler's sanitizer guesses the bounds of a thread-local block that
    # glibc allocates for a library loaded later on from a header it expects before the block, and
    # reads garbage when the block happens to start 16 bytes into a page: its tracer then dies
    # ("Tracer caught signal 11"), depending only on where earlier allocations put the block. Without
    # that guess the blocks are still scanned, as heap blocks reachable from the thread.
    set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPPRESSIONS}:intercept_tls_get_addr=0")
endif()

set(arguments snapshot --plugin ${PLUGIN} --script ${SCRIPT} --save-state ${STATE} -o ${PNG})
if(DEFINED LOAD_STATE)
    list(APPEND arguments --load-state ${LOAD_STATE})
endif()
execute_process(COMMAND ${HOST} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rtas-host snapshot exited with ${status}")
endif()
if(DEFINED WINDOW)
    string(FIND "${out}" "\"${WINDOW}\": content" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "no window titled \"${WINDOW}\" is listed")
    endif()
endif()

get_filename_component(pictures_folder ${PNG} DIRECTORY)
string(REPLACE "," ";" pictures "${PICTURES}")
foreach(picture ${pictures})
    string(REPLACE ":" ";" parts "${picture}")
    list(GET parts 0 name)
    list(GET parts 1 size)
    set(file ${pictures_folder}/${name})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "the script wrote no ${name}")
    endif()
    # The width and height words of the PNG's header.
    file(READ ${file} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 2 6 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "504e47" OR NOT "${width}x${height}" STREQUAL "${size}")
        message(FATAL_ERROR "${name} is no ${size} PNG: ${header}")
    endif()
endforeach()

if(DEFINED CAPTURE)
    set(check ${CHECKER})
    if(DEFINED REAL_MODULE)
        list(APPEND check --any)
    endif()
    list(APPEND check ${HOME}/Documents/${CAPTURE} ${RATE} ${CHANNELS})
    if(DEFINED REFERENCE)
        list(APPEND check ${HOME}/Documents/${REFERENCE})
    endif()
    execute_process(COMMAND ${check} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the capture ${CAPTURE} is not the hosted plug-in's response")
    endif()
endif()

if(DEFINED RENDER)
    execute_process(COMMAND ${HOST} render --plugin ${PLUGIN} --load-state ${STATE} -o ${RENDER}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${out}${err}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rtas-host render with the saved state exited with ${status}")
    endif()
endif()

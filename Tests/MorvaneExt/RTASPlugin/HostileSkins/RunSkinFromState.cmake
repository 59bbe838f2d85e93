# A skin of the user's own, chosen in one run of `rtas-host snapshot` and brought back by a later run
# from the state chunk the first one saved, as a host reopens a project:
#   cmake -DHOST=rtas-host -DPLUGIN=phaser-stereo -DHOME=dir -DSCRIPT=load-skin.txt
#         -DVIEW="plug-in view: ..." -P RunSkinFromState.cmake
# Both runs must end with status 0; the second must show the skin, whose size VIEW names.

foreach(required HOST PLUGIN HOME SCRIPT VIEW)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunSkinFromState: ${required} is not given")
    endif()
endforeach()

file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(ENV{MV_PLATFORM_HOME} ${HOME})

execute_process(COMMAND ${HOST} snapshot --plugin ${PLUGIN} --script ${SCRIPT} --save-state ${HOME}/state.chunk
                        -o ${HOME}/chosen.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rtas-host snapshot choosing the skin exited with ${status}")
endif()

execute_process(COMMAND ${HOST} snapshot --plugin ${PLUGIN} --load-state ${HOME}/state.chunk -o ${HOME}/restored.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rtas-host snapshot with the saved state exited with ${status}")
endif()
string(FIND "${out}" "${VIEW}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the restored editor does not show the skin: no \"${VIEW}\"")
endif()

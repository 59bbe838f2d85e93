# Which hosted modules a restored state opens, end to end, as a user runs rtas-host:
#   cmake -DHOST=rtas-host -DPLUGIN=phaser-stereo -DPREFS=global.pref -DMODULE=MvTestVST2Marker.so
#         -DWORK=dir [-DLSAN_SUPPRESSIONS=file] -P RunHostingTrust.cmake
# A user of a first home picks a module from a scratch folder with "Load VST..." and saves the state;
# the module marks each load of its code in a file. Restored in a second, fresh home the state opens
# nothing, neither in render nor in snapshot, which tells why ("More Info" and the error stream) and
# saves the slot again; that state, restored in the first home, brings the module back.

foreach(required HOST PLUGIN PREFS MODULE WORK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunHostingTrust: ${required} is not given")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
foreach(home home1 home2)
    file(MAKE_DIRECTORY "${WORK}/${home}/.config/Preferences/Quendrix Audio/${PLUGIN}")
    file(COPY_FILE ${PREFS} "${WORK}/${home}/.config/Preferences/Quendrix Audio/${PLUGIN}/global.pref")
endforeach()
set(module ${WORK}/scratch/Marker.so)
file(MAKE_DIRECTORY ${WORK}/scratch)
file(COPY_FILE ${MODULE} ${module})
set(marker ${WORK}/marker.txt)
set(refusal "${module}: not in your plug-in folders")
file(WRITE ${WORK}/load.txt "menu \"Load VST...\"\nopen ${module}\nclick 50 50\n")
file(WRITE ${WORK}/info.txt "menu \"More Info\"\nalert 0\nclick 50 50\n")
file(WRITE ${WORK}/none.txt "# the state alone\n")

set(ENV{MV_TEST_VST2_MARKER_FILE} ${marker})
if(DEFINED LSAN_SUPPRESSIONS)
    set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPPRESSIONS}")
endif()

# Runs rtas-host in the home with the arguments; fails unless it exits 0 and the module's code was
# loaded exactly when LOADED says so. The error stream is left in the variable named by ERR.
function(run_host step home loaded err)
    file(REMOVE ${marker})
    set(ENV{MV_PLATFORM_HOME} ${WORK}/${home})
    execute_process(COMMAND ${HOST} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    message("${step}:\n${out}${error}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${step}: rtas-host exited with ${status}")
    endif()
    if(EXISTS ${marker} AND NOT loaded)
        message(FATAL_ERROR "${step}: the module's code was loaded")
    elseif(NOT EXISTS ${marker} AND loaded)
        message(FATAL_ERROR "${step}: the module's code was not loaded")
    endif()
    set(${err} "${error}" PARENT_SCOPE)
endfunction()

run_host("picked in the first home" home1 TRUE err snapshot --plugin ${PLUGIN} --script ${WORK}/load.txt
         --save-state ${WORK}/state1.chunk -o ${WORK}/load.png)

run_host("rendered in a fresh home" home2 FALSE err render --plugin ${PLUGIN}
         --load-state ${WORK}/state1.chunk -o ${WORK}/render.wav)

run_host("shown in a fresh home" home2 FALSE err snapshot --plugin ${PLUGIN} --load-state ${WORK}/state1.chunk
         --script ${WORK}/info.txt --save-state ${WORK}/state2.chunk -o ${WORK}/info.png)
string(FIND "${err}" "info: ${refusal}\n" logged)
string(FIND "${err}" "alert \"Error Loading " shown)
string(FIND "${err}" "\n\n${refusal}\n" reason)
if(logged EQUAL -1 OR shown EQUAL -1 OR reason EQUAL -1)
    message(FATAL_ERROR "the refusal is not told in the error stream and in \"More Info\"")
endif()

run_host("saved again, back in the first home" home1 TRUE err snapshot --plugin ${PLUGIN}
         --load-state ${WORK}/state2.chunk --script ${WORK}/none.txt -o ${WORK}/back.png)
string(FIND "${err}" "${refusal}" refused)
if(NOT refused EQUAL -1)
    message(FATAL_ERROR "the first home refused the module it picked")
endif()

# The road of one car played as a fast device delivers it, four moves a frame (DENSE writes that
# script from SCRIPT): every wash step finishes within half a second of the game time it finishes
# at in EXPECTED, the trace of the road at one move a frame, and the road still reaches the photo,
# saves it and shares it.
#
#   cmake -DGLIMMORA=... -DDENSE=... -DSCRIPT=... -DEXPECTED=... -DSIZE=WxH -DWORK_DIR=... -P road_dense.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/writable ${WORK_DIR}/shots)
set(dense ${WORK_DIR}/dense.script)
execute_process(COMMAND ${DENSE} ${SCRIPT} ${dense} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dense_moves could not write ${dense} from ${SCRIPT}")
endif()
execute_process(
  COMMAND ${GLIMMORA} --writable-dir ${WORK_DIR}/writable --headless --mute --trace --size ${SIZE} --script ${dense}
  WORKING_DIRECTORY ${WORK_DIR}/shots
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_FILE ${WORK_DIR}/trace.txt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glimmora exited with ${status}; its trace is ${WORK_DIR}/trace.txt")
endif()

# A step's burst and jingle come a fixed time after it finishes: their times are the steps'.
set(kFinished "effect Complete_chocolatemaking\\.mp3")
function(step_times file out)
  file(STRINGS ${file} lines REGEX "^[0-9.]+ ${kFinished}")
  set(times "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[0-9]+\\.[0-9]+" time "${line}")
    # Milliseconds as a whole number: cmake reckons in integers.
    string(REPLACE "." "" ms "${time}")
    math(EXPR ms "${ms}")
    list(APPEND times ${ms})
  endforeach()
  set(${out} ${times} PARENT_SCOPE)
endfunction()
step_times(${EXPECTED} expected)
step_times(${WORK_DIR}/trace.txt got)
list(LENGTH expected steps)
list(LENGTH got got_steps)
if(NOT steps EQUAL 10 OR NOT got_steps EQUAL 10)
  message(FATAL_ERROR "ten steps finish at one move a frame (${steps} in ${EXPECTED}); "
    "at four moves a frame ${got_steps} did (${got}); trace ${WORK_DIR}/trace.txt")
endif()
set(report "")
foreach(i RANGE 9)
  list(GET expected ${i} want)
  list(GET got ${i} have)
  math(EXPR apart "${have} - ${want}")
  math(EXPR step "${i} + 1")
  string(APPEND report " ${step}:${apart}ms")
  if(apart GREATER 500 OR apart LESS -500)
    message(FATAL_ERROR "the ${step}th step to finish did at ${have} ms at four moves a frame, "
      "${want} ms at one; trace ${WORK_DIR}/trace.txt")
  endif()
endforeach()

file(READ ${WORK_DIR}/trace.txt trace)
foreach(mark "scene CameraView" "save [^\n]*screenshot1\\.png [0-9]+x[0-9]+ ok" "host FacebookShare [^\n]*screenshot1\\.png")
  if(NOT trace MATCHES "\n[0-9.]+ ${mark}")
    message(FATAL_ERROR "at four moves a frame the road never came to \"${mark}\"; trace ${WORK_DIR}/trace.txt")
  endif()
endforeach()
message(STATUS "step finishes, four moves a frame against one:${report}")

# Records a scripted headless play with --record, replays the recording, and checks that
# the two traces are equal line by line and that the last frames look the same.
#
#   cmake -DGLIMMORA=... -DSCRIPT=... -DFRAMES=N -DWORK_DIR=... -P record_replay.cmake

cmake_minimum_required(VERSION 3.25)

set(recording ${WORK_DIR}/recording.script)
set(writable ${WORK_DIR}/writable)
math(EXPR last_frame "${FRAMES} - 1")

# Runs the program with `script`, writing its trace to `trace` and its last frame to `shot`.
function(play script trace shot)
  file(REMOVE_RECURSE ${writable})
  file(MAKE_DIRECTORY ${writable})
  execute_process(
    COMMAND ${GLIMMORA} --headless --mute --trace --frames ${FRAMES} --script ${script}
            --writable-dir ${writable} --screenshot ${last_frame}:${shot} ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status
    ERROR_FILE ${trace})
  if(NOT status EQUAL 0)
    file(READ ${trace} text)
    message(FATAL_ERROR "glimmora ${script} exited with ${status}:\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
play(${SCRIPT} ${WORK_DIR}/recorded.trace ${WORK_DIR}/recorded.png --record ${recording})
play(${recording} ${WORK_DIR}/replayed.trace ${WORK_DIR}/replayed.png)

# Every touch and key of the input is in the recording.
file(STRINGS ${SCRIPT} input_events REGEX "^[0-9.]+ (down|move|up|back)")
file(STRINGS ${recording} recorded_events REGEX "^[0-9.]+ (down|move|up|back)")
list(LENGTH input_events wanted)
list(LENGTH recorded_events got)
if(NOT wanted EQUAL got)
  message(FATAL_ERROR "the recording holds ${got} events, the play had ${wanted}")
endif()

file(STRINGS ${WORK_DIR}/recorded.trace recorded)
file(STRINGS ${WORK_DIR}/replayed.trace replayed)
list(LENGTH recorded recorded_count)
list(LENGTH replayed replayed_count)
if(recorded_count LESS 20)
  message(FATAL_ERROR "the recorded play traced only ${recorded_count} lines")
endif()
set(index 0)
while(index LESS recorded_count AND index LESS replayed_count)
  list(GET recorded ${index} a)
  list(GET replayed ${index} b)
  if(NOT a STREQUAL b)
    math(EXPR line "${index} + 1")
    message(FATAL_ERROR "trace line ${line} differs:\n  recorded: ${a}\n  replayed: ${b}")
  endif()
  math(EXPR index "${index} + 1")
endwhile()
if(NOT recorded_count EQUAL replayed_count)
  message(FATAL_ERROR "the recorded play traced ${recorded_count} lines, the replay ${replayed_count}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/recorded.png ${WORK_DIR}/replayed.png
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the last frames differ: ${WORK_DIR}/recorded.png, ${WORK_DIR}/replayed.png")
endif()
message(STATUS "${recorded_count} trace lines and the last frame are the same")

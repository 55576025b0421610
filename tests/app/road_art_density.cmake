# The whole road of one car on a screen that gets the 2x art, played twice: with the asset
# folder as built, and with a copy of it that holds no 2x file, so that every image falls back
# to 1x. The sharper pictures change nothing the player does or hears: the two traces (scenes
# and their times, sounds, host calls, saves with their sizes) are the same line for line. The
# screen's choice shows with --verbose, the same whichever files are there.
#
#   cmake -DGLIMMORA=... -DSCRIPT=... -DSIZE=WxH -DASSET_DIR=... -DWORK_DIR=... -P road_art_density.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
set(plain ${WORK_DIR}/assets-1x)
file(MAKE_DIRECTORY ${plain})
file(GLOB everything RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
set(sharp_files 0)
foreach(name IN LISTS everything)
  if(name MATCHES "@2x\\.")
    math(EXPR sharp_files "${sharp_files} + 1")
  elseif(NOT IS_DIRECTORY ${ASSET_DIR}/${name})
    file(COPY ${ASSET_DIR}/${name} DESTINATION ${plain})
  endif()
endforeach()
if(sharp_files EQUAL 0)
  message(FATAL_ERROR "${ASSET_DIR} holds no 2x image")
endif()

foreach(set sharp plain)
  if(set STREQUAL sharp)
    set(assets ${ASSET_DIR})
  else()
    set(assets ${plain})
  endif()
  set(writable ${WORK_DIR}/${set}/writable)
  file(MAKE_DIRECTORY ${writable})
  execute_process(
    COMMAND ${GLIMMORA} --headless --mute --frames 1 --verbose --size ${SIZE} --assets ${assets}
            --writable-dir ${writable}
    RESULT_VARIABLE status ERROR_VARIABLE verbose OUTPUT_QUIET)
  if(NOT status EQUAL 0 OR NOT verbose MATCHES "art at 2x")
    message(FATAL_ERROR "at ${SIZE} with the ${set} folder, --verbose says no 2x art (exit ${status}):\n${verbose}")
  endif()
  execute_process(
    COMMAND ${GLIMMORA} --headless --mute --trace --size ${SIZE} --script ${SCRIPT} --assets ${assets}
            --writable-dir ${writable}
    WORKING_DIRECTORY ${WORK_DIR}/${set}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE printed
    ERROR_VARIABLE trace)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "glimmora exited with ${status} on the ${set} folder")
  endif()
  string(REPLACE "${writable}/" "<writable>/" trace "${trace}")
  string(REPLACE "${assets}" "<assets>" trace "${trace}")
  string(REPLACE "${writable}/" "<writable>/" printed "${printed}")
  file(WRITE ${WORK_DIR}/${set}/trace.txt "${trace}")
  set(trace_${set} "${trace}")
  set(printed_${set} "${printed}")
endforeach()

if(NOT trace_sharp MATCHES "save <writable>/[^ ]+ [0-9]+x[0-9]+ ok")
  message(FATAL_ERROR "the road saved no photo: ${WORK_DIR}/sharp/trace.txt")
endif()
if(NOT trace_sharp STREQUAL trace_plain)
  string(REPLACE "\n" ";" sharp_lines "${trace_sharp}")
  string(REPLACE "\n" ";" plain_lines "${trace_plain}")
  list(LENGTH sharp_lines count)
  foreach(i RANGE ${count})
    list(GET sharp_lines ${i} a)
    list(GET plain_lines ${i} b)
    if(NOT a STREQUAL b)
      math(EXPR number "${i} + 1")
      message(FATAL_ERROR "with 2x art, trace line ${number} is \"${a}\"; with 1x it is \"${b}\" "
        "(${WORK_DIR}/sharp/trace.txt, ${WORK_DIR}/plain/trace.txt)")
    endif()
  endforeach()
  message(FATAL_ERROR "the traces differ in length")
endif()
if(NOT printed_sharp STREQUAL printed_plain)
  message(FATAL_ERROR "with 2x art the program printed:\n${printed_sharp}\nwith 1x:\n${printed_plain}")
endif()

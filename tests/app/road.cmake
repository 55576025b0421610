# The whole road of one car: plays SCRIPT headless from launch in a fresh writable directory and
# checks what happened against EXPECTED, a trace kept in the repository:
#   - the trace, every line in order, after two normalisations (the writable directory becomes
#     "<writable>", the asset folder "<assets>"): scenes with their times, host calls with their
#     arguments, sounds, save lines;
#   - what the program printed: "Photo saved at <path>" for each share of the trace;
#   - the writable directory: exactly the files the trace saved, each a PNG with alpha of the
#     size its save line names, and the sticker book with car CAR washed once.
# The run's own trace (normalised) is left in WORK_DIR/trace.txt, its screenshots in
# WORK_DIR/shots.
#
# With PICTURES set the run names no writable directory: the photos go where a player's would,
# into Glimmora in the Pictures folder of a fresh home WORK_DIR/home. PICTURES=default leaves
# the home without a user-dirs.dirs (~/Pictures); PICTURES=user-dirs gives it one that names
# ~/Bilder, as xdg-user-dirs writes it on a German desktop.
#
#   cmake -DGLIMMORA=... -DSCRIPT=... -DEXPECTED=... -DCAR=N -DSIZE=WxH -DASSET_DIR=... -DWORK_DIR=...
#         [-DPICTURES=default|user-dirs] -P road.cmake

cmake_minimum_required(VERSION 3.25)

set(shots ${WORK_DIR}/shots)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${shots})
set(home ${WORK_DIR}/home)
if(NOT DEFINED PICTURES OR PICTURES STREQUAL "")
  set(writable ${WORK_DIR}/writable)
  file(MAKE_DIRECTORY ${writable})
  set(run ${GLIMMORA} --writable-dir ${writable})
elseif(PICTURES STREQUAL "default" OR PICTURES STREQUAL "user-dirs")
  set(writable ${home}/Pictures/Glimmora)
  file(MAKE_DIRECTORY ${home}/.config)
  if(PICTURES STREQUAL "user-dirs")
    set(writable ${home}/Bilder/Glimmora)
    file(WRITE ${home}/.config/user-dirs.dirs
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n")
  endif()
  set(run ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_PICTURES_DIR HOME=${home} ${GLIMMORA})
else()
  message(FATAL_ERROR "PICTURES is default, user-dirs or unset, not ${PICTURES}")
endif()

execute_process(
  COMMAND ${run} --headless --mute --trace --size ${SIZE} --script ${SCRIPT}
  WORKING_DIRECTORY ${shots}
  RESULT_VARIABLE status
  OUTPUT_FILE ${WORK_DIR}/stdout.raw
  ERROR_FILE ${WORK_DIR}/trace.raw)

# The run's output as it would have been in the folders of the expected trace.
function(normalised file out)
  file(READ ${file} text)
  string(REPLACE "${writable}/" "<writable>/" text "${text}")
  string(REPLACE "${ASSET_DIR}" "<assets>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
normalised(${WORK_DIR}/trace.raw trace)
normalised(${WORK_DIR}/stdout.raw printed)
file(WRITE ${WORK_DIR}/trace.txt "${trace}")

if(NOT status EQUAL 0)
  message(FATAL_ERROR "glimmora exited with ${status}; its trace is ${WORK_DIR}/trace.txt")
endif()

# Splits `text` at its first newline: the line goes into `line`, the rest back into `text`.
macro(next_line text line)
  string(FIND "${${text}}" "\n" at)
  if(at EQUAL -1)
    set(${line} "${${text}}")
    set(${text} "")
  else()
    string(SUBSTRING "${${text}}" 0 ${at} ${line})
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${${text}}" ${after} -1 ${text})
  endif()
endmacro()

# The trace, line by line.
file(READ ${EXPECTED} expected)
set(want "${expected}")
set(got "${trace}")
set(number 0)
while(NOT want STREQUAL "" OR NOT got STREQUAL "")
  math(EXPR number "${number} + 1")
  next_line(want wanted_line)
  next_line(got got_line)
  if(NOT wanted_line STREQUAL got_line)
    message(FATAL_ERROR "trace line ${number} differs from ${EXPECTED}:\n"
      "  expected: ${wanted_line}\n  got:      ${got_line}\n"
      "the whole trace of the run: ${WORK_DIR}/trace.txt")
  endif()
endwhile()

# What the expected trace shares and saves.
set(shared "")
set(saved "")
set(rest "${expected}")
while(NOT rest STREQUAL "")
  next_line(rest line)
  if(line MATCHES "^[0-9.]+ host FacebookShare .* ([^ ]+)$")
    string(APPEND shared "Photo saved at ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^[0-9.]+ save <writable>/([^ ]+) ([0-9]+)x([0-9]+) ok$")
    list(APPEND saved ${CMAKE_MATCH_1})
    set(width_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    set(height_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
  endif()
endwhile()
if(shared STREQUAL "" OR NOT saved)
  message(FATAL_ERROR "${EXPECTED} holds no saved snapshot and no share: it is not a whole road")
endif()

if(NOT printed STREQUAL shared)
  message(FATAL_ERROR "the program printed:\n${printed}\nexpected, one line for each share:\n${shared}")
endif()

# The writable directory holds the saved snapshots and the sticker book, which names the car
# the road washed, once, and nothing else.
file(GLOB present RELATIVE ${writable} ${writable}/*)
list(SORT present)
set(wanted_files ${saved} stickers.txt)
list(SORT wanted_files)
if(NOT present STREQUAL wanted_files)
  message(FATAL_ERROR "the writable directory holds \"${present}\", the trace saved \"${wanted_files}\"")
endif()
file(READ ${writable}/stickers.txt book)
if(NOT book STREQUAL "glimmora stickers 1\ncar ${CAR} 1\n")
  message(FATAL_ERROR "after washing car ${CAR} the sticker book ${writable}/stickers.txt reads:\n${book}")
endif()

# Each is a PNG (signature, then the IHDR chunk: width and height as 4 bytes each, bit depth 8,
# colour type 6: red, green, blue and alpha) of the size of its save line.
function(hex8 value out)
  math(EXPR hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" digits)
  while(digits LESS 8)
    string(PREPEND hex "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  set(${out} ${hex} PARENT_SCOPE)
endfunction()
foreach(name IN LISTS saved)
  file(READ ${writable}/${name} header LIMIT 26 HEX)
  hex8(${width_of_${name}} width)
  hex8(${height_of_${name}} height)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${width}${height}0806")
    message(FATAL_ERROR "${writable}/${name} is not an RGBA PNG of "
      "${width_of_${name}}x${height_of_${name}}: its header is ${header}")
  endif()
endforeach()

string(REGEX MATCHALL "\n" lines "${trace}")
list(LENGTH lines count)
message(STATUS "${count} trace lines as expected; saved and shared: ${saved}")

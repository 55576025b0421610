# Installs the build into a fresh prefix, checks what a desktop looks for, and runs the
# installed program headless with no asset flag: it must find the installed assets itself.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DMAN_PAGE=share/man/man6/glimmora.6.gz] -P install_run.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${errors}")
endif()

set(assets ${PREFIX}/share/glimmora/assets)
foreach(file games/glimmora share/applications/glimmora.desktop share/glimmora/assets/manifest.txt
             share/glimmora/assets/mainbg.png share/glimmora/assets/flash.jpg share/glimmora/assets/glimmora_icon.png
             share/doc/glimmora/copyright share/doc/glimmora/changelog.gz ${MAN_PAGE})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names (width and height sit at bytes 16 to 23).
foreach(size 48 128 256)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/glimmora.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the install has no ${size}x${size} icon")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR wanted "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${wanted}" 2 -1 wanted)
  string(LENGTH "${wanted}" digits)
  while(digits LESS 8)
    string(PREPEND wanted "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${wanted}${wanted}")
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG: ${header}")
  endif()
endforeach()

# The desktop entry starts the program by name and shows its icon.
file(STRINGS ${PREFIX}/share/applications/glimmora.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=glimmora" "Icon=glimmora")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry has no line ${line}")
  endif()
endforeach()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/glimmora.desktop
    RESULT_VARIABLE status OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate:\n${complaints}")
  endif()
endif()

# Run from another folder, so nothing is found relative to the working folder.
execute_process(COMMAND ${PREFIX}/games/glimmora --headless --mute --trace --frames 60
    --writable-dir ${PREFIX}/writable
  WORKING_DIRECTORY ${PREFIX}/share
  RESULT_VARIABLE status
  ERROR_VARIABLE trace)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed glimmora exited with ${status}:\n${trace}")
endif()
foreach(wanted "log main: assets from ${assets}\n" "scene HelloWorld\n" "music bgmusic.mp3 loop\n")
  string(FIND "${trace}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed glimmora's trace has no \"${wanted}\":\n${trace}")
  endif()
endforeach()
string(FIND "${trace}" "error:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed glimmora reported errors:\n${trace}")
endif()
message(STATUS "installed into ${PREFIX}; the program found ${assets}")

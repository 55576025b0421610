# The browser build's libraries, built for WebAssembly by tools/web.sh from their Debian sources
# into GLIMMORA_WEB_DEPS (the install prefix of all five).
set(GLIMMORA_WEB_DEPS "" CACHE PATH "Prefix of SDL2, SDL2_image, SDL2_mixer, zlib and pugixml built with emscripten")
if(NOT EXISTS "${GLIMMORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR
    "The browser build needs its libraries in GLIMMORA_WEB_DEPS (now \"${GLIMMORA_WEB_DEPS}\"); "
    "tools/web.sh builds them.")
endif()
# Emscripten's toolchain searches only its own system folder: the prefix goes before it. Its
# folder also holds a package file for SDL2 that asks for emscripten's own SDL2 port, which
# cannot be downloaded here: the packages are named by their folders.
list(PREPEND CMAKE_FIND_ROOT_PATH ${GLIMMORA_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${GLIMMORA_WEB_DEPS})
foreach(package SDL2 SDL2_image SDL2_mixer pugixml)
  set(${package}_DIR ${GLIMMORA_WEB_DEPS}/lib/cmake/${package})
endforeach()
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG with its built-in stb code, yet its package file still asks
# for libpng and libjpeg packages: empty stand-ins answer that it needs neither.
foreach(unneeded JPEG::JPEG PNG::PNG)
  add_library(${unneeded} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
add_library(glimmora_sdl_libraries INTERFACE)
target_link_libraries(glimmora_sdl_libraries INTERFACE
  SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

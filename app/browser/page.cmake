# The browser build: the game as a page in GLIMMORA_WEB_PAGE_DIR. index.html with its style,
# scripts and picture from web/, the program as glimmora.js and glimmora.wasm, and the asset
# folder packed into glimmora.data, which the page loads before the game starts.
set(GLIMMORA_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the browser build writes the page")
set(web_source_dir ${PROJECT_SOURCE_DIR}/web)
include(${PROJECT_SOURCE_DIR}/cmake/web_app.cmake)
set(page_files index.html glimmora.css glimmora-page.js turn-device.svg page-text.js parental-gate.js
  parental-gate.css storage-guard.js load-failure.js)

set(page_copies "")
foreach(file IN LISTS page_files)
  add_custom_command(OUTPUT ${GLIMMORA_WEB_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_source_dir}/${file} ${GLIMMORA_WEB_PAGE_DIR}/${file}
    DEPENDS ${web_source_dir}/${file})
  list(APPEND page_copies ${GLIMMORA_WEB_PAGE_DIR}/${file})
endforeach()
add_custom_target(glimmora_page ALL DEPENDS ${page_copies})

file(GLOB browser_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/browser/*.cpp)
add_executable(glimmora_web ${browser_sources})
set_target_properties(glimmora_web PROPERTIES OUTPUT_NAME glimmora SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${GLIMMORA_WEB_PAGE_DIR})
target_link_libraries(glimmora_web PRIVATE glimmora_app)
# The page starts the program itself (once storage is loaded and the device is in landscape)
# and keeps it running after main returns; the game's frames come from the browser's
# animation frames. Memory grows with the images decoded. The writable folder is kept in
# IndexedDB (IDBFS). SDL's audio calls two of emscripten's library functions from its own
# JavaScript, which the linker cannot see; their names start with a $, so they come from a file.
target_link_options(glimmora_web PRIVATE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/browser/sdl_library_functions.json
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js --js-library ${CMAKE_CURRENT_SOURCE_DIR}/browser/pixel_ratio.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','addRunDependency','removeRunDependency']"
  --preload-file ${GLIMMORA_WEB_ASSET_DIR}@/assets)
add_dependencies(glimmora_web glimmora_web_assets)
# The assets are packed at link time: the page is linked again when they change.
set_property(TARGET glimmora_web APPEND PROPERTY LINK_DEPENDS ${GLIMMORA_WEB_ASSET_DIR}/manifest.txt)

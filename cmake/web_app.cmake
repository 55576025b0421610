# The browser build as an app for a phone's home screen, beside the page (app/browser/page.cmake,
# which includes this before it links the program):
#   GLIMMORA_WEB_ASSET_DIR   the asset folder as packed into glimmora.data, its PNG files
#                            recompressed (the same pixels, a smaller download)
#   glimmora_web_app         the manifest, the icons, the splash's pictures and the app's script
#                            and style, into the page
#   glimmora_service_worker  (ALL) the service worker, written over the finished page with the
#                            hash of every file, so that each new build is a new worker
find_program(GLIMMORA_OPTIPNG optipng)
if(NOT GLIMMORA_OPTIPNG)
  message(FATAL_ERROR "optipng packs the browser build's images; install the Debian package 'optipng'.")
endif()
set(web_source_dir ${PROJECT_SOURCE_DIR}/web)
set(GLIMMORA_WEB_ASSET_DIR ${CMAKE_BINARY_DIR}/web-assets)
cmake_host_system_information(RESULT pack_jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(pack_jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
# The 2x images are not in it: they go to glimmora-2x.data beside the page (listed in
# glimmora-2x.json), which the page fetches after the first frame where the screen wants them.
set(GLIMMORA_WEB_SHARP_BUNDLE ${GLIMMORA_WEB_PAGE_DIR}/glimmora-2x)
add_custom_command(OUTPUT ${GLIMMORA_WEB_ASSET_DIR}/manifest.txt
                          ${GLIMMORA_WEB_SHARP_BUNDLE}.data ${GLIMMORA_WEB_SHARP_BUNDLE}.json
  COMMAND ${GLIMMORA_PYTHON} -B ${web_source_dir}/pack_assets.py ${GLIMMORA_ASSET_DIR}
          ${GLIMMORA_WEB_ASSET_DIR} --sharp ${GLIMMORA_WEB_SHARP_BUNDLE}
          --optipng ${GLIMMORA_OPTIPNG} --jobs ${pack_jobs}
  DEPENDS ${GLIMMORA_ASSET_DIR}/manifest.txt ${web_source_dir}/pack_assets.py
  COMMENT "Recompressing the browser build's images"
  VERBATIM)
add_custom_target(glimmora_web_assets DEPENDS ${GLIMMORA_WEB_ASSET_DIR}/manifest.txt)
if(TARGET glimmora_assets)
  add_dependencies(glimmora_web_assets glimmora_assets)
endif()

set(app_outputs "")
foreach(file manifest.webmanifest glimmora-app.js glimmora-app.css)
  add_custom_command(OUTPUT ${GLIMMORA_WEB_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_source_dir}/${file} ${GLIMMORA_WEB_PAGE_DIR}/${file}
    DEPENDS ${web_source_dir}/${file})
  list(APPEND app_outputs ${GLIMMORA_WEB_PAGE_DIR}/${file})
endforeach()
# The splash shows the game's own title and loading bar before the packed assets are in.
foreach(file tittle.png Loadindbar_1.png Loadindbar_2.png)
  add_custom_command(OUTPUT ${GLIMMORA_WEB_PAGE_DIR}/splash/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLIMMORA_WEB_PAGE_DIR}/splash
    COMMAND ${CMAKE_COMMAND} -E copy ${GLIMMORA_WEB_ASSET_DIR}/${file} ${GLIMMORA_WEB_PAGE_DIR}/splash/${file}
    DEPENDS ${GLIMMORA_WEB_ASSET_DIR}/manifest.txt)
  list(APPEND app_outputs ${GLIMMORA_WEB_PAGE_DIR}/splash/${file})
endforeach()
set(web_icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
list(TRANSFORM web_icons PREPEND ${GLIMMORA_WEB_PAGE_DIR}/ OUTPUT_VARIABLE web_icon_outputs)
file(GLOB icon_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/glimmora_assets/*.py)
add_custom_command(OUTPUT ${web_icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${GLIMMORA_PYTHON} -B ${PROJECT_SOURCE_DIR}/assets/make_icons.py ${GLIMMORA_WEB_PAGE_DIR} --web
          --work ${CMAKE_BINARY_DIR}/web-icon-work --rsvg ${GLIMMORA_RSVG}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/make_icons.py ${icon_sources}
  COMMENT "Drawing the browser build's icons"
  VERBATIM)
list(APPEND app_outputs ${web_icon_outputs})
add_custom_target(glimmora_web_app ALL DEPENDS ${app_outputs})
add_dependencies(glimmora_web_app glimmora_web_assets)

# Runs on every build, after everything else of the page; rewrites the worker only when a file
# changed.
add_custom_target(glimmora_service_worker ALL
  COMMAND ${GLIMMORA_PYTHON} -B ${web_source_dir}/make_service_worker.py ${GLIMMORA_WEB_PAGE_DIR}
          ${web_source_dir}/service-worker.js
  COMMENT "Writing the service worker over the page's files"
  VERBATIM)
add_dependencies(glimmora_service_worker glimmora_web glimmora_page glimmora_web_app)

# The Debian package: `cpack --preset release` after a release build. `lintian` finds nothing
# to say about it: the program in /usr/games, a manual page, the copyright file, the changelog.

set(GLIMMORA_SUMMARY "casual car-washing game")

# The manual page, section 6 (games), made from --help and --version by help2man.
find_program(GLIMMORA_HELP2MAN help2man)
find_program(GLIMMORA_GZIP gzip REQUIRED)
if(GLIMMORA_HELP2MAN)
  set(man_page ${CMAKE_CURRENT_BINARY_DIR}/glimmora.6)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${GLIMMORA_HELP2MAN} --no-info --section=6 --name=${GLIMMORA_SUMMARY}
      --output=${man_page} $<TARGET_FILE:glimmora>
    COMMAND ${GLIMMORA_GZIP} -9nf ${man_page}
    DEPENDS glimmora
    COMMENT "Writing the manual page from glimmora --help"
    VERBATIM)
  add_custom_target(glimmora_man ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page (Debian package help2man)")
endif()

# The changelog, in Debian's form; its newest entry names the version being built.
set(changelog_source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog_source} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^glimmora \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "app/packaging/changelog begins \"${changelog_head}\": give version ${PROJECT_VERSION} an entry")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source})
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${changelog_source} ${changelog}
  COMMAND ${GLIMMORA_GZIP} -9nf ${changelog}
  DEPENDS ${changelog_source}
  VERBATIM)
add_custom_target(glimmora_changelog ALL DEPENDS ${changelog}.gz)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/glimmora)
install(FILES ${changelog}.gz ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc_dir})

set(GLIMMORA_PACKAGE_MAINTAINER "Glimmora developers <glimmora@example.org>" CACHE STRING
  "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmora)
set(CPACK_PACKAGE_VENDOR "Glimmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${GLIMMORA_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION
  "Pick one of five cars, wash it with ten tools, one step per tool, then take a\n"
  "framed photo of the clean car. Played with the mouse as the finger.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${GLIMMORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (Debian package dpkg-dev) reads the libraries the program links against and
# names their packages with the versions needed; without it, the same packages unversioned.
find_program(GLIMMORA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(GLIMMORA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libpugixml1v5, zlib1g")
endif()
include(CPack)

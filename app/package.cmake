# The Debian package: `cpack --preset release` after a release build.
set(GLIMMORA_PACKAGE_MAINTAINER "Glimmora developers <glimmora@example.org>" CACHE STRING
  "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmora)
set(CPACK_PACKAGE_VENDOR "Glimmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual car-washing game")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick one of five cars, wash it with ten tools, one step per tool, then take a\n"
  "framed photo of the clean car. Played with the mouse as the finger.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${GLIMMORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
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

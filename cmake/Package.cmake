# The Debian package, made by CPack from the install rules (cmake/Install.cmake):
# `cpack -G DEB` in the build folder, or scripts/package.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orchard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # the version `orchard --version` prints
set(CPACK_PACKAGE_VENDOR "The Orchard developers")
set(CPACK_PACKAGE_CONTACT ${ORCHARD_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORCHARD_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fruit-merging puzzle game for touch screens")
# Lines of at most 80 characters, as the control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Every fruit carries a value on a ladder of powers of two; equal fruits that"
       "meet merge into the next fruit up, and every merge scores its value. Play a"
       "drop board, steering each falling fruit into its column, or one of two turn"
       "boards, turning blocks of four tiles. Plays with a finger, the mouse or the"
       "arrow keys.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # orchard_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the executable links (dpkg-shlibdeps), the fonts it opens by path,
# and librsvg, which it loads at its first picture not on disk (cairo comes with it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")
if(ORCHARD_WINDOW)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", librsvg2-2")
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Directories as Debian wants them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/DebLayout.cmake)
include(CPack)

# Installing the game: the executable, its window module (in a library directory of its
# own), the pictures it reads at run time, and what a desktop needs to list it (desktop
# entry, icons, AppStream file; not in a build without the window, which nothing could
# open), the manual page, laid out by GNUInstallDirs. The .deb is made from these same rules (cmake/Package.cmake).
# On Debian and its kin, libraries go in the multiarch directory whatever the prefix, as
# the .deb wants its window module (GNUInstallDirs chooses it only for the prefix /usr).
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

# One application id for the desktop entry, the icon, the AppStream file and the window class.
set(ORCHARD_APP_ID org.orchardgame.Orchard)
set(ORCHARD_HOMEPAGE https://orchardgame.org)
set(ORCHARD_SCREENSHOT_URL ${ORCHARD_HOMEPAGE}/screenshots)
set(ORCHARD_MAINTAINER "The Orchard developers <maintainers@orchardgame.org>")
set(ORCHARD_ICON_SIZES 48 64 128 256 512)
set(ORCHARD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orchard)

set(ORCHARD_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/orchard)

# The installed executable finds its pictures and its modules relative to itself, so the
# tree can move (the .deb's /usr/games is as deep as bin/).
file(RELATIVE_PATH ORCHARD_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/orchard)
file(RELATIVE_PATH ORCHARD_INSTALLED_MODULES /${CMAKE_INSTALL_BINDIR} /${ORCHARD_MODULE_DIR})
target_compile_definitions(orchard_host PUBLIC ORCHARD_APP_ID="${ORCHARD_APP_ID}"
                                               ORCHARD_INSTALLED_ASSETS="${ORCHARD_INSTALLED_ASSETS}"
                                               ORCHARD_INSTALLED_MODULES="${ORCHARD_INSTALLED_MODULES}")
# In the build tree the pictures are a link beside the executables of a folder.
function(orchard_link_assets directory)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${directory}/assets SYMBOLIC)
endfunction()
orchard_link_assets(${CMAKE_BINARY_DIR})

find_program(GZIP gzip REQUIRED)
set(data ${CMAKE_BINARY_DIR}/data)
set(built)

# The manual page, from the help text of the executable just built and the README.
add_custom_command(OUTPUT ${data}/orchard.6.gz
                   COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/make-man-page.sh $<TARGET_FILE:orchard>
                           ${CMAKE_SOURCE_DIR}/README.md ${ORCHARD_RELEASE_DATE} ${data}/orchard.6
                   COMMAND ${GZIP} -9nkf ${data}/orchard.6
                   DEPENDS orchard ${CMAKE_SOURCE_DIR}/packaging/make-man-page.sh ${CMAKE_SOURCE_DIR}/README.md
                   VERBATIM)
list(APPEND built ${data}/orchard.6.gz)

execute_process(COMMAND date -u -R -d "${ORCHARD_RELEASE_DATE} 12:00" OUTPUT_VARIABLE ORCHARD_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/changelog.in ${data}/changelog @ONLY)
add_custom_command(OUTPUT ${data}/changelog.gz COMMAND ${GZIP} -9nkf ${data}/changelog DEPENDS ${data}/changelog
                   VERBATIM)
list(APPEND built ${data}/changelog.gz)

install(TARGETS orchard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${data}/orchard.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${ORCHARD_DOC_DIR} RENAME copyright)
install(FILES ${data}/changelog.gz DESTINATION ${ORCHARD_DOC_DIR})

# What only a game that draws needs: the module, the pictures, and what lists it on a desktop.
if(ORCHARD_WINDOW)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(icon ${CMAKE_SOURCE_DIR}/assets/ui/icon.svg)
  foreach(size ${ORCHARD_ICON_SIZES})
    set(png ${data}/icons/${size}/${ORCHARD_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${data}/icons/${size}
                       COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon}
                       DEPENDS ${icon} VERBATIM)
    list(APPEND built ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  configure_file(packaging/orchard.desktop.in ${data}/${ORCHARD_APP_ID}.desktop @ONLY)
  configure_file(packaging/orchard.metainfo.xml.in ${data}/${ORCHARD_APP_ID}.metainfo.xml @ONLY)

  # Modules, not libraries others link: read-only, as Debian wants shared objects.
  install(TARGETS orchard_window orchard_svg LIBRARY DESTINATION ${ORCHARD_MODULE_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(TARGETS orchard_pictures RUNTIME DESTINATION ${ORCHARD_MODULE_DIR})  # the window's picture process
  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orchard FILES_MATCHING PATTERN "*.svg")
  install(FILES ${data}/${ORCHARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ORCHARD_APP_ID}.svg)
  install(FILES ${data}/${ORCHARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
add_custom_target(orchard_install_data ALL DEPENDS ${built})

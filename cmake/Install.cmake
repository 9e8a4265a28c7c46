# Installing the game: the executable, the pictures it reads at run time, and what a desktop needs to list it (desktop
# entry, icons, AppStream file; not in a build without the window, which nothing could
# open), the manual page, laid out by GNUInstallDirs. The .deb is made from these same rules (cmake/Package.cmake).
include(GNUInstallDirs)

# One application id for the desktop entry, the icon, the AppStream file and the window class.
set(ORCHARD_APP_ID org.orchardgame.Orchard)
set(ORCHARD_HOMEPAGE https://orchardgame.org)
set(ORCHARD_SCREENSHOT_URL ${ORCHARD_HOMEPAGE}/screenshots)
set(ORCHARD_MAINTAINER "The Orchard developers <maintainers@orchardgame.org>")
set(ORCHARD_ICON_SIZES 48 64 128 256 512)
set(ORCHARD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orchard)

# The installed executable finds its pictures relative to itself, so the tree can move
# (the .deb's /usr/games is as deep as bin/).
file(RELATIVE_PATH ORCHARD_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/orchard)
target_compile_definitions(orchard_host PUBLIC ORCHARD_APP_ID="${ORCHARD_APP_ID}"
                                               ORCHARD_INSTALLED_ASSETS="${ORCHARD_INSTALLED_ASSETS}")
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

# What only a game that draws needs: the pictures, and what lists it on a desktop.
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

  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orchard FILES_MATCHING PATTERN "*.svg")
  install(FILES ${data}/${ORCHARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ORCHARD_APP_ID}.svg)
  install(FILES ${data}/${ORCHARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
add_custom_target(orchard_install_data ALL DEPENDS ${built})

# app/: the game host every front end drives, the command line and the headless runner
# (orchard_host, no SDL), and app/sdl/: the window, its drawing, sound and the headless
# screenshots (orchard_sdl, the one library that links SDL2, FreeType, HarfBuzz, librsvg and cairo).
# The executable holds the host; app/sdl/ reaches it as a module, orchard-window.so,
# loaded only for a window or a screenshot (app/WindowModule.h), so a headless run loads
# none of those libraries; librsvg and cairo are in a module of their own, orchard-svg.so,
# which the window's picture process, orchard-pictures, loads when the window needs a
# picture it has not on disk (app/sdl/svg/SvgDrawing.h).
# The tests and benchmarks of app/sdl/ link orchard_sdl itself.
# ORCHARD_WINDOW=OFF builds the game without app/sdl/: headless only, no screenshots.

# The build's identity, which the executable and its module compare (app/WindowModule.h):
# made again by cmake/BuildIdentity.cmake whenever a source of the game changes.
set(generated ${CMAKE_BINARY_DIR}/generated)
set(identity_globs)
foreach(folder app engine shell score controls effects spawn turn drop content)
  list(APPEND identity_globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE identity_srcs CONFIGURE_DEPENDS LIST_DIRECTORIES false ${identity_globs})
list(SORT identity_srcs)
list(JOIN identity_srcs "\n" identity_list)
file(CONFIGURE OUTPUT ${generated}/identity-sources.txt CONTENT "${identity_list}\n")
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(identity_build
    "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
add_custom_command(OUTPUT ${generated}/BuildIdentity.h
                   COMMAND ${CMAKE_COMMAND} -DOUTPUT=${generated}/BuildIdentity.h -DVERSION=${PROJECT_VERSION}
                           "-DBUILD=${identity_build}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                           -DSOURCES_LIST=${generated}/identity-sources.txt -P ${CMAKE_SOURCE_DIR}/cmake/BuildIdentity.cmake
                   DEPENDS ${identity_srcs} ${generated}/identity-sources.txt ${CMAKE_SOURCE_DIR}/cmake/BuildIdentity.cmake
                   VERBATIM)

file(GLOB host_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM host_srcs ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(orchard_host STATIC ${host_srcs} ${generated}/BuildIdentity.h)
target_include_directories(orchard_host PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${generated})
target_link_libraries(orchard_host PUBLIC orchard_game PRIVATE orchard_warnings)
# Public: `orchard --version` and the journals' headers name the same version.
target_compile_definitions(orchard_host PUBLIC ORCHARD_VERSION="${PROJECT_VERSION}")

add_executable(orchard ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(orchard PRIVATE orchard_warnings)

if(ORCHARD_WINDOW)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ORCHARD_SDL REQUIRED IMPORTED_TARGET sdl2 freetype2 harfbuzz)
  pkg_check_modules(ORCHARD_SVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
  file(GLOB sdl_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/sdl/*.cpp)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")  # called only where the processor has it
    set_source_files_properties(${CMAKE_SOURCE_DIR}/app/sdl/PixelRowsAvx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
  endif()
  # Compiled once for the modules and the static library. -fno-semantic-interposition keeps
  # the calls inside a module as direct as in an executable.
  # The window's side of its picture process is of the window; the other side is a program.
  set(picture_client ${CMAKE_SOURCE_DIR}/app/sdl/svg/PictureClient.cpp ${CMAKE_SOURCE_DIR}/app/sdl/svg/PictureProtocol.cpp)
  add_library(orchard_sdl_objects OBJECT ${sdl_srcs} ${picture_client} ${generated}/BuildIdentity.h)
  add_library(orchard_svg_objects OBJECT ${CMAKE_SOURCE_DIR}/app/sdl/svg/SvgDrawing.cpp ${generated}/BuildIdentity.h)
  foreach(objects orchard_sdl_objects orchard_svg_objects)
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${objects} PRIVATE -fno-semantic-interposition)
    target_include_directories(${objects} PRIVATE ${generated})
  endforeach()
  target_link_libraries(orchard_sdl_objects PUBLIC orchard_host PkgConfig::ORCHARD_SDL PRIVATE orchard_warnings)
  target_link_libraries(orchard_svg_objects PUBLIC PkgConfig::ORCHARD_SVG PRIVATE orchard_warnings)
  target_include_directories(orchard_svg_objects PUBLIC ${CMAKE_SOURCE_DIR})
  # The tests and benchmarks of app/sdl link the drawing in. Public: they feed SDL events
  # and read back PNGs.
  add_library(orchard_sdl STATIC $<TARGET_OBJECTS:orchard_sdl_objects> $<TARGET_OBJECTS:orchard_svg_objects>
                                 ${CMAKE_SOURCE_DIR}/app/sdl/svg/DrawingLinked.cpp)
  target_link_libraries(orchard_sdl PUBLIC orchard_host PkgConfig::ORCHARD_SDL PkgConfig::ORCHARD_SVG
                                    PRIVATE orchard_warnings)

  # The window module links SDL and starts the picture process at its first picture to draw;
  # it takes the game host from the executable, which exports it (app/sdl/HostExports.list):
  # one game in the process, whichever front end runs it.
  add_library(orchard_window MODULE $<TARGET_OBJECTS:orchard_sdl_objects>
                                    ${CMAKE_SOURCE_DIR}/app/sdl/svg/DrawingServed.cpp)
  set_target_properties(orchard_window PROPERTIES PREFIX "" OUTPUT_NAME orchard-window)
  target_compile_options(orchard_window PRIVATE -fno-semantic-interposition)
  target_include_directories(orchard_window PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(orchard_window PRIVATE PkgConfig::ORCHARD_SDL orchard_warnings)
  add_library(orchard_svg MODULE $<TARGET_OBJECTS:orchard_svg_objects>)
  set_target_properties(orchard_svg PROPERTIES PREFIX "" OUTPUT_NAME orchard-svg)
  target_link_libraries(orchard_svg PRIVATE PkgConfig::ORCHARD_SVG)
  # The window draws its pictures in a process of its own, which loads the drawing module:
  # the window then never maps librsvg and cairo (app/sdl/svg/DrawingServed.cpp).
  add_executable(orchard_pictures ${CMAKE_SOURCE_DIR}/app/sdl/svg/PictureServer.cpp
                                  ${CMAKE_SOURCE_DIR}/app/sdl/svg/PictureProtocol.cpp
                                  ${CMAKE_SOURCE_DIR}/app/sdl/svg/DrawingLoaded.cpp)
  set_target_properties(orchard_pictures PROPERTIES OUTPUT_NAME orchard-pictures)
  target_include_directories(orchard_pictures PRIVATE ${generated})
  target_link_libraries(orchard_pictures PRIVATE orchard_host orchard_warnings)
  # All of the host, also what only a front end calls (pointer events, the screen area).
  target_link_libraries(orchard PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,orchard_host>")
  target_link_options(orchard PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/app/sdl/HostExports.list)
  set_property(TARGET orchard APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/sdl/HostExports.list)
  add_dependencies(orchard orchard_window orchard_svg orchard_pictures)  # whatever runs the executable may need the modules
  target_compile_definitions(orchard PRIVATE ORCHARD_WINDOW=1)
else()
  target_link_libraries(orchard PRIVATE orchard_host)
endif()

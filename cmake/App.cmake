# app/: the game host every front end drives, the command line and the headless runner
# (orchard_host, no SDL), and app/sdl/: the window, its drawing, sound and the headless
# screenshots (orchard_sdl, the one library that links SDL2, FreeType and HarfBuzz, and zstd
# for the raster cache). Both are
# linked into the one executable. librsvg and cairo are not linked: the window loads them
# at its first picture not on disk (app/sdl/SvgDrawing.h), so a warm start maps neither.
# ORCHARD_WINDOW=OFF builds the game without app/sdl/: headless only, no screenshots.

file(GLOB host_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM host_srcs ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(orchard_host STATIC ${host_srcs})
target_include_directories(orchard_host PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(orchard_host PUBLIC orchard_game PRIVATE orchard_warnings)
# Public: `orchard --version` and the journals' headers name the same version.
target_compile_definitions(orchard_host PUBLIC ORCHARD_VERSION="${PROJECT_VERSION}")

add_executable(orchard ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(orchard PRIVATE orchard_host orchard_warnings)

if(ORCHARD_WINDOW)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ORCHARD_SDL REQUIRED IMPORTED_TARGET sdl2 freetype2 harfbuzz libzstd)
  # Only its headers: the types of the functions looked up once it is loaded.
  pkg_check_modules(ORCHARD_SVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
  file(GLOB sdl_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/sdl/*.cpp)
  add_library(orchard_sdl STATIC ${sdl_srcs})
  # Public: the tests and benchmarks feed SDL events.
  target_link_libraries(orchard_sdl PUBLIC orchard_host PkgConfig::ORCHARD_SDL PRIVATE orchard_warnings ${CMAKE_DL_LIBS})
  get_target_property(svg_headers PkgConfig::ORCHARD_SVG INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(orchard_sdl SYSTEM PRIVATE ${svg_headers})
  target_link_libraries(orchard PRIVATE orchard_sdl)
  target_compile_definitions(orchard PRIVATE ORCHARD_WINDOW=1)
endif()

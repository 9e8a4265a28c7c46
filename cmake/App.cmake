# app/: the command line, the headless runner and the window front end.
# Everything but main.cpp goes into a library so the tests and benchmarks can drive it.
# Drawing (SDL's software renderer, SDL_ttf, librsvg, cairo) serves the headless
# screenshots too, so it is always built; ORCHARD_WINDOW adds the window and its sound.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORCHARD_DRAW REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf librsvg-2.0 cairo)

file(GLOB app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM app_srcs ${CMAKE_SOURCE_DIR}/app/main.cpp)
set(window_srcs ${CMAKE_SOURCE_DIR}/app/Window.cpp ${CMAKE_SOURCE_DIR}/app/Mixer.cpp)
if(NOT ORCHARD_WINDOW)
  list(REMOVE_ITEM app_srcs ${window_srcs})
endif()

add_library(orchard_app STATIC ${app_srcs})
target_include_directories(orchard_app PUBLIC ${CMAKE_SOURCE_DIR})
# Public: the app tests feed SDL events and read back PNGs.
target_link_libraries(orchard_app PUBLIC orchard_game PkgConfig::ORCHARD_DRAW PRIVATE orchard_warnings)
target_compile_definitions(orchard_app PUBLIC ORCHARD_VERSION="${PROJECT_VERSION}"
                                              ORCHARD_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
if(ORCHARD_WINDOW)
  pkg_check_modules(ORCHARD_SOUND REQUIRED IMPORTED_TARGET SDL2_mixer)
  target_link_libraries(orchard_app PUBLIC PkgConfig::ORCHARD_SOUND)
  target_compile_definitions(orchard_app PUBLIC ORCHARD_WINDOW=1)
endif()

add_executable(orchard ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(orchard PRIVATE orchard_app orchard_warnings)

# app/: the command line, the headless runner and the window front end.
# Everything but main.cpp goes into a library so the tests can drive it.
file(GLOB app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM app_srcs ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(orchard_app STATIC ${app_srcs})
target_include_directories(orchard_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(orchard_app PUBLIC orchard_game PRIVATE orchard_warnings)
target_compile_definitions(orchard_app PUBLIC ORCHARD_VERSION="${PROJECT_VERSION}")

add_executable(orchard ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(orchard PRIVATE orchard_app orchard_warnings)

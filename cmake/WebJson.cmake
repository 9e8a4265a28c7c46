# The JSON library for the wasm32 build: its headers alone, seen through a folder of
# their own, so the build machine's /usr/include (glibc's headers) never reaches the
# WebAssembly compiler.
find_path(ORCHARD_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${ORCHARD_JSON_HEADERS}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_include})
# Files of the native build that use the file system, which the browser does not have.
set(ORCHARD_NATIVE_ONLY ${CMAKE_SOURCE_DIR}/engine/SettingsFile.cpp ${CMAKE_SOURCE_DIR}/engine/FileKind.cpp)

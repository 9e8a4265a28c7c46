# Cross-compiling the game's core to WebAssembly (wasm32-wasi) with Debian's clang-19,
# lld-19, llvm-19 and wasm32 libc++ (libc++-19-dev-wasm32, wasi-libc): the browser build (web/).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The link-time optimised archives hold clang-19's bitcode, which only LLVM 19's tools read
# (the plain llvm-ar is Debian's default LLVM, older).
set(CMAKE_C_COMPILER_AR llvm-ar-19)
set(CMAKE_CXX_COMPILER_AR llvm-ar-19)
set(CMAKE_C_COMPILER_RANLIB llvm-ranlib-19)
set(CMAKE_CXX_COMPILER_RANLIB llvm-ranlib-19)
# Debian's wasm32 libc++ is built without exceptions; the game throws none.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -DJSON_NOEXCEPTION")
# A reactor: the page calls the exported functions, there is no main().
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -mexec-model=reactor")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(ORCHARD_WEB ON CACHE BOOL "Build the browser core instead of the native game" FORCE)

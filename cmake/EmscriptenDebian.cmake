# Toolchain for the browser build with Debian's emscripten package (3.1.6, no downloadable ports).
# Its tools need Node's shared modules; system headers come after emscripten's own, and only
# header-only libraries (nlohmann/json, fmt, spdlog) are taken from there.
set(CMAKE_SYSTEM_NAME Emscripten)
set(CMAKE_SYSTEM_VERSION 1)
set(EMSCRIPTEN 1)
set(CMAKE_CROSSCOMPILING TRUE)
set(EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten install")
set(CMAKE_C_COMPILER /usr/bin/emcc)
set(CMAKE_CXX_COMPILER /usr/bin/em++)
set(CMAKE_AR /usr/bin/emar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/emranlib CACHE FILEPATH "")
set(CMAKE_EXECUTABLE_SUFFIX ".js")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{NODE_PATH} /usr/share/nodejs)
# Header-only libraries from the system, after emscripten's own headers.
set(TARNWICK_WEB_SYSTEM_HEADERS -idirafter /usr/include)

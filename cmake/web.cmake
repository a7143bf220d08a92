# The browser build: emscripten (emcmake, through `./run web`), WebGL 1, one thread.
#
# The libraries come from tools/web/build-deps.sh, built into NUMBERS_WEB_PREFIX; package config
# and CMake's find_package look only there (and in emscripten's own sysroot).
#
# One thread: std::thread in a page needs -pthread, which needs the page served with
# cross-origin isolation headers that most static hosts cannot send. The engine's worker threads
# have single-threaded web forms instead (see docs/web.md).
set(NUMBERS_WEB_PREFIX "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Where tools/web/build-deps.sh installed the web build's libraries")
list(PREPEND CMAKE_FIND_ROOT_PATH "${NUMBERS_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${NUMBERS_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${NUMBERS_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# pkg-config gives paths inside the prefix; they are not to be moved under the sysroot.
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
# Debian sets emscripten's cache frozen, and its ports would download anyway.
add_compile_options("SHELL:-s USE_SDL=0" "SHELL:-s USE_PTHREADS=0")

# The browser build: Debian's emscripten, and the libraries scripts/web.sh built for it under
# TAPFORGE_WEB_PREFIX. Used only by scripts/web.sh (cmake -DCMAKE_TOOLCHAIN_FILE=...); the native build
# never reads this file.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAPFORGE_WEB_PREFIX)
if(TAPFORGE_WEB_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TAPFORGE_WEB_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${TAPFORGE_WEB_PREFIX}")
endif()

# Exceptions, wasm tail calls (the routines resume each other by symmetric transfer), and what the
# browser's standard library (libc++ 13) lacks, covered in platform/web/compat.
get_filename_component(_tapforge_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_tapforge_web_flags "-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -isystem ${_tapforge_root}/platform/web/compat -include ${_tapforge_root}/platform/web/compat/LibcxxGaps.hpp")
set(CMAKE_C_FLAGS_INIT "-fexceptions -mtail-call")
set(CMAKE_CXX_FLAGS_INIT "${_tapforge_web_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call")

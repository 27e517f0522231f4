# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix threads
# variant, whose standard library has std::thread and friends). Every program
# is linked statically, so that an exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAVELO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAVELO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVELO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KAVELO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KAVELO_MINGW_PREFIX})
# Programs (ninja, the build machine's tools) come from the build machine;
# libraries and headers only from the target's root or the paths given.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

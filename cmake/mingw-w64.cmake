# mingw-w64.cmake: cross-compiles zorvik.exe for 64-bit Windows on Linux with
# the mingw-w64 compiler (Debian: g++-mingw-w64-x86-64). Its "posix" thread
# model gives std::thread and std::mutex.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVIK_MINGW}-windres)
# the archiver that understands link-time-optimised objects
set(CMAKE_CXX_COMPILER_AR ${ZORVIK_MINGW}-gcc-ar-posix)
set(CMAKE_CXX_COMPILER_RANLIB ${ZORVIK_MINGW}-gcc-ranlib-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${ZORVIK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# no GoogleTest for Windows: the tests run the Linux build, and the Windows
# executable is checked through wine (tools/windows-test.sh)
set(ZORVIK_TESTS OFF CACHE BOOL "Build the tests (needs GoogleTest)" FORCE)

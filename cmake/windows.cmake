# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread needs) and runs what it built with Wine where there is
# one. With Qt, give Qt's qt.toolchain.cmake as the toolchain and this file
# as its QT_CHAINLOAD_TOOLCHAIN_FILE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(ANZAN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ANZAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ANZAN_WINE})
endif()

# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HEARTHWOOD_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${HEARTHWOOD_MINGW_PREFIX}-g++-posix ${HEARTHWOOD_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${HEARTHWOOD_MINGW_PREFIX}-gcc-posix ${HEARTHWOOD_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${HEARTHWOOD_MINGW_PREFIX}-windres)
find_program(HEARTHWOOD_DLLTOOL NAMES ${HEARTHWOOD_MINGW_PREFIX}-dlltool REQUIRED)
find_program(HEARTHWOOD_OBJDUMP NAMES ${HEARTHWOOD_MINGW_PREFIX}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${HEARTHWOOD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Runtime linked statically: the .asi and the tools import only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The Windows tree's tests run the built programs under Wine (Debian: wine64), from its own
# loader: the wine64 package does not put it on PATH.
find_program(HEARTHWOOD_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine /usr/local/lib/wine)
if(HEARTHWOOD_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HEARTHWOOD_WINE64})
endif()

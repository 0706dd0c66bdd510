# Cross-compiles the project for 64-bit Windows with Debian's MinGW-w64. The programs are linked
# statically, so they need no MinGW library beside them, and ctest runs them through Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest and test discovery run the programs through Wine.
find_program(CROPPER_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CROPPER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CROPPER_WINE})
endif()

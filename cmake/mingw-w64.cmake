# The rules alone for 64-bit Windows, tested under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)

# The executables then need none of MinGW's DLLs beside them. Not with Qt:
# a shared Qt brings its own libstdc++, and two in one process do not mix.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

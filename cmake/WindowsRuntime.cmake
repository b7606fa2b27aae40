# What a program of this build needs beside it to start on Windows from the
# build folder, where the game and the test programs share bin/: Qt's DLLs,
# the plugins the game loads (Qt looks for them in folders beside the
# program) and the compiler's runtime, which a shared Qt shares with us.
# Debian's Qt makes no plugin targets unless QT_SKIP_AUTO_PLUGIN_INCLUSION
# is OFF, as the windows preset sets it.
if(NOT WIN32)
  return()
endif()

set(runtime_dlls "")
foreach(part Core Gui Widgets Test)
  if(TARGET Qt6::${part})
    list(APPEND runtime_dlls $<TARGET_FILE:Qt6::${part}>)
  endif()
endforeach()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not name its ${dll}: the Windows programs could not start")
  endif()
  list(APPEND runtime_dlls ${path})
endforeach()

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${runtime_dlls} ${bin})
# folder|plugin: the windows platform for a window, offscreen for the tests,
# the reader of the game's pictures, and Windows' own look for OK and the
# answer box.
foreach(plugin platforms|QWindowsIntegrationPlugin platforms|QOffscreenIntegrationPlugin
               imageformats|QJpegPlugin styles|QModernWindowsStylePlugin)
  string(REPLACE "|" ";" plugin "${plugin}")
  list(GET plugin 0 folder)
  list(GET plugin 1 name)
  if(NOT TARGET Qt6::${name})
    message(FATAL_ERROR "Qt's ${name} is not known to CMake; the game needs it on Windows. "
                        "Configure with -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF, and a Qt that has it.")
  endif()
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${folder}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${name}> ${bin}/${folder})
endforeach()
add_custom_target(windows-runtime ALL ${copies} COMMENT "Copying Qt and the compiler's runtime beside the programs"
                  VERBATIM)

# The Windows packages, made by `cpack` in the build folder:
# anzan-doji-<version>-win64.zip, to unpack anywhere and play, and
# anzan-doji-<version>-win64-setup.exe, an installer for the player alone.
# Both hold one folder: the program and Pic, the DLLs the program and Qt's
# plugins import (WindowsBundle.cmake finds them at install time), the
# plugins, and the licences of all of it.

# Loaded at run time, named by no import: the window, the reader of the
# game's pictures, Windows' own look for OK and the answer box.
set(plugins "")
foreach(plugin platforms|QWindowsIntegrationPlugin imageformats|QJpegPlugin styles|QModernWindowsStylePlugin)
  string(REPLACE "|" ";" folder_and_file "${plugin}")
  list(GET folder_and_file 0 folder)
  list(GET folder_and_file 1 name)
  list(APPEND plugins "${folder}|$<TARGET_FILE:Qt6::${name}>")
endforeach()

# Where the imports are looked for: Qt's DLLs and the compiler's.
set(dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${path}")
    get_filename_component(dir "${path}" DIRECTORY)
    list(APPEND dll_dirs ${dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
# Windows' own DLLs, as Wine has them, to tell them from missing ones.
find_path(ANZAN_WINDOWS_SYSTEM_DLLS kernel32.dll
          PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
mark_as_advanced(ANZAN_WINDOWS_SYSTEM_DLLS)
find_program(ANZAN_DPKG_QUERY dpkg-query)
mark_as_advanced(ANZAN_DPKG_QUERY)

install(CODE "
  set(ANZAN_PROGRAM_NAME \"$<TARGET_FILE_NAME:anzan-doji>\")
  set(ANZAN_PLUGINS \"${plugins}\")
  set(ANZAN_DLL_DIRS \"${dll_dirs}\")
  set(ANZAN_QT_PREFIX \"${QT6_INSTALL_PREFIX}\")
  set(ANZAN_SYSTEM_DLLS \"${ANZAN_WINDOWS_SYSTEM_DLLS}\")
  set(ANZAN_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(ANZAN_STRIP \"${CMAKE_STRIP}\")
  set(ANZAN_DPKG_QUERY \"${ANZAN_DPKG_QUERY}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/WindowsBundle.cmake\")
")

# The game's licence, and Qt's with where its source is (scripts/windows/qt.sh
# writes them beside the Qt it builds).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
if(EXISTS ${QT6_INSTALL_PREFIX}/licenses/README.txt)
  install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)
else()
  message(WARNING "No licences beside Qt in ${QT6_INSTALL_PREFIX}/licenses: "
                  "the Windows packages would carry Qt without its licence")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME anzan-doji)
set(CPACK_PACKAGE_VENDOR "The 暗算童子 developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic memory game (暗算童子)")
set(CPACK_PACKAGE_FILE_NAME anzan-doji-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY anzan-doji)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY anzan-doji)
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME "暗算童子")
set(CPACK_NSIS_DISPLAY_NAME "暗算童子")
set(CPACK_NSIS_INSTALLED_ICON_NAME anzan-doji.exe)
set(CPACK_NSIS_MUI_ICON ${ANZAN_ICO_FILE})
set(CPACK_NSIS_MUI_UNIICON ${ANZAN_ICO_FILE})
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
# Ours, for an install that needs no administrator.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
# The installer's name says what it is.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageNames.cmake)

include(CPack)

# Install rules for the game, and the Debian package built from them.
#
# On Linux and the other freedesktop systems the program and its Pic folder
# share one private folder, because the game finds its pictures beside its own
# executable. The launcher is only a relative link to it; the program resolves
# its real path, so the link is enough. Installed to /usr, as a distribution
# package is, the launcher goes to games/, where Debian policy puts games, and
# the desktop entry names it there; under any other prefix it stays in bin/.
# On Windows they go into one folder with the DLLs they need, which the
# packages hold (WindowsPackage.cmake); elsewhere the program and Pic go to bin/.
set(ANZAN_APP_ID io.github.anzandoji.AnzanDoji)
if(NOT TARGET anzan-doji)
  return()
endif()

include(GNUInstallDirs)
# The picture tool says where it draws; the Pic folder beside the executables.
if(DEFINED ANZAN_PIC_DIR)
  set(picture_build_dir ${ANZAN_PIC_DIR})
else()
  set(picture_build_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Pic)
endif()

if(UNIX AND NOT APPLE)
  # Whatever the umask of whoever installs or packages.
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  foreach(dir ANZAN_INSTALL_PRIVATEDIR CMAKE_INSTALL_BINDIR)
    if(IS_ABSOLUTE "${${dir}}")
      message(FATAL_ERROR "${dir} must be relative to the prefix, for the launcher link: ${${dir}}")
    endif()
  endforeach()

  install(TARGETS anzan-doji RUNTIME DESTINATION ${ANZAN_INSTALL_PRIVATEDIR})
  # Stripping leaves the compilers' notes in .comment, which Debian's own
  # stripping takes out too (lintian: binary-has-unneeded-section).
  if(CMAKE_OBJCOPY)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ANZAN_INSTALL_PRIVATEDIR}/$<TARGET_FILE_NAME:anzan-doji>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
  install(DIRECTORY ${picture_build_dir} DESTINATION ${ANZAN_INSTALL_PRIVATEDIR}
          FILES_MATCHING PATTERN "*.jpg")

  # The desktop entry as each launcher folder wants it: by name on the PATH
  # from bin/, by full path from /usr/games, which a desktop session's PATH
  # may lack.
  set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
  set(ANZAN_DESKTOP_ENTRIES ${PROJECT_BINARY_DIR}/packaging/entries)
  file(READ ${packaging_dir}/anzan-doji.desktop entry)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${packaging_dir}/anzan-doji.desktop)
  if(NOT entry MATCHES "\nExec=anzan-doji\n")
    message(FATAL_ERROR "packaging/anzan-doji.desktop must start the game with Exec=anzan-doji")
  endif()
  file(CONFIGURE OUTPUT ${ANZAN_DESKTOP_ENTRIES}/bin/anzan-doji.desktop CONTENT "${entry}" @ONLY)
  string(REPLACE "\nExec=anzan-doji\n" "\nExec=/usr/games/anzan-doji\n" entry "${entry}")
  file(CONFIGURE OUTPUT ${ANZAN_DESKTOP_ENTRIES}/games/anzan-doji.desktop CONTENT "${entry}" @ONLY)

  # Both depend on the prefix, which is known only at install time.
  install(CODE "
    set(ANZAN_PRIVATEDIR \"${ANZAN_INSTALL_PRIVATEDIR}\")
    set(ANZAN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(ANZAN_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(ANZAN_DESKTOP_ENTRIES \"${ANZAN_DESKTOP_ENTRIES}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/InstallLauncher.cmake\")
  ")

  install(FILES ${packaging_dir}/${ANZAN_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  if(DEFINED ANZAN_ICON_DIR)
    install(DIRECTORY ${ANZAN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
            FILES_MATCHING PATTERN "anzan-doji.png")
  else()
    message(WARNING "The picture tool gives no icons: the desktop entry will have none")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

  # Manual page and changelog go compressed, as Debian wants them; -n keeps
  # the package reproducible.
  find_program(ANZAN_GZIP gzip)
  mark_as_advanced(ANZAN_GZIP)
  function(anzan_install_compressed name destination)
    set(source ${PROJECT_SOURCE_DIR}/packaging/${name})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(ANZAN_GZIP)
      set(compressed ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
      file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
      execute_process(COMMAND ${ANZAN_GZIP} -9 -n -c ${source} OUTPUT_FILE ${compressed}
                      COMMAND_ERROR_IS_FATAL ANY)
      set(source ${compressed})
    endif()
    install(FILES ${source} DESTINATION ${destination})
  endfunction()
  anzan_install_compressed(anzan-doji.6 ${CMAKE_INSTALL_MANDIR}/man6)
  anzan_install_compressed(changelog ${CMAKE_INSTALL_DOCDIR})

  include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
elseif(MINGW)
  # One folder, as Windows programs are laid out: the program, its pictures
  # and what it needs to start, for the portable zip and the installer.
  install(TARGETS anzan-doji RUNTIME DESTINATION .)
  install(DIRECTORY ${picture_build_dir} DESTINATION . FILES_MATCHING PATTERN "*.jpg")
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
else()
  install(TARGETS anzan-doji RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${picture_build_dir} DESTINATION ${CMAKE_INSTALL_BINDIR}
          FILES_MATCHING PATTERN "*.jpg")
endif()

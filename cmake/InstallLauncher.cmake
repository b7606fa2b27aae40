# Install-time half of Install.cmake: the launcher link and the desktop entry
# that starts it, placed by the prefix cmake --install was given (CPack's DEB
# generator installs to /usr under a DESTDIR).
# In: ANZAN_PRIVATEDIR, ANZAN_BINDIR, ANZAN_DATADIR, ANZAN_DESKTOP_ENTRIES.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(launcher_dir games)
  set(entry ${ANZAN_DESKTOP_ENTRIES}/games/anzan-doji.desktop)
else()
  set(launcher_dir ${ANZAN_BINDIR})
  set(entry ${ANZAN_DESKTOP_ENTRIES}/bin/anzan-doji.desktop)
endif()

# Relative, so that the tree works under any prefix and under DESTDIR.
file(RELATIVE_PATH target /prefix/${launcher_dir} /prefix/${ANZAN_PRIVATEDIR}/anzan-doji)
set(launcher ${CMAKE_INSTALL_PREFIX}/${launcher_dir}/anzan-doji)
message(STATUS "Installing: $ENV{DESTDIR}${launcher} -> ${target}")
file(MAKE_DIRECTORY $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${launcher_dir})
file(CREATE_LINK ${target} $ENV{DESTDIR}${launcher} SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${launcher})

set(applications ${CMAKE_INSTALL_PREFIX}/${ANZAN_DATADIR}/applications)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${applications}/anzan-doji.desktop)
file(INSTALL ${entry} DESTINATION ${applications}
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

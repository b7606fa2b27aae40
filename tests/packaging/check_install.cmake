# Installs the build twice, as a user would (--prefix) and as a package build
# does (DESTDIR with prefix /usr), and checks each tree: the program with its
# pictures in the private folder, the launcher link (in bin/, or in games/
# under /usr), the desktop entry that starts it, the desktop files. Then
# starts the game through the launcher from another folder: a game that cannot
# find its pictures ends at once, one that found them stays in its title loop.
cmake_minimum_required(VERSION 3.25)

# The pictures the game reads, as the game names them.
file(READ "${FACTS_HEADER}" facts)
string(REGEX MATCHALL "\"[^\"]+\\.jpg\"" pictures "${facts}")
string(REGEX REPLACE "\"([^\";]+)\\.jpg\"" "\\1" pictures "${pictures}")
list(LENGTH pictures picture_count)
if(picture_count EQUAL 0)
  message(FATAL_ERROR "found ${picture_count} picture names in ${FACTS_HEADER}: ${pictures}")
endif()
string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
set(problems "")

function(problem text)
  list(APPEND problems "${text}")
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# First bytes of a file, in lower-case hex.
function(magic file count out)
  file(READ "${file}" bytes LIMIT ${count} HEX)
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# check_tree(<root> <launcher folder> <desktop entry's command>)
function(check_tree root launcher_dir command)
  set(program ${root}/${PRIVATEDIR}/anzan-doji)
  if(NOT EXISTS ${program} OR IS_DIRECTORY ${program})
    problem("no program at ${program}")
  else()
    magic(${program} 4 bytes)
    if(NOT bytes STREQUAL "7f454c46")
      problem("${program} is not an ELF executable")
    endif()
  endif()

  foreach(name ${pictures})
    set(picture ${root}/${PRIVATEDIR}/Pic/${name}.jpg)
    if(NOT EXISTS ${picture})
      problem("missing picture ${picture}")
      continue()
    endif()
    magic(${picture} 3 bytes)
    if(NOT bytes STREQUAL "ffd8ff")
      problem("${picture} is not a JPEG file")
    endif()
  endforeach()

  set(launcher ${root}/${launcher_dir}/anzan-doji)
  if(NOT IS_SYMLINK ${launcher})
    problem("${launcher} is not a symbolic link")
  else()
    file(READ_SYMLINK ${launcher} target)
    if(IS_ABSOLUTE "${target}")
      problem("${launcher} points to the absolute path ${target}: breaks under DESTDIR and when moved")
    endif()
    file(REAL_PATH ${launcher} resolved)
    file(REAL_PATH ${program} expected)
    if(NOT resolved STREQUAL expected)
      problem("${launcher} resolves to ${resolved}, not to ${expected}")
    endif()
  endif()

  foreach(dir bin games)
    if(NOT dir STREQUAL launcher_dir AND EXISTS ${root}/${dir}/anzan-doji)
      problem("a second launcher at ${root}/${dir}/anzan-doji")
    endif()
  endforeach()

  set(entry ${root}/${DATADIR}/applications/anzan-doji.desktop)
  if(NOT EXISTS ${entry})
    problem("missing ${entry}")
  else()
    file(STRINGS ${entry} exec REGEX "^Exec=")
    if(NOT exec STREQUAL "Exec=${command}")
      problem("${entry} has ${exec}, not Exec=${command}")
    endif()
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "error:|warning:")
      problem("desktop-file-validate ${entry}:\n${output}")
    endif()
  endif()
  if(NOT EXISTS ${root}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
    problem("missing ${root}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
  endif()
  foreach(size ${icon_sizes})
    set(icon ${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/anzan-doji.png)
    if(NOT EXISTS ${icon})
      problem("missing icon ${icon}")
      continue()
    endif()
    magic(${icon} 4 bytes)
    if(NOT bytes STREQUAL "89504e47")
      problem("${icon} is not a PNG file")
    endif()
  endforeach()
  if(NOT EXISTS ${root}/${DOCDIR}/copyright)
    problem("missing ${root}/${DOCDIR}/copyright")
  endif()
  foreach(file ${MANDIR}/man6/anzan-doji.6 ${DOCDIR}/changelog)
    if(NOT EXISTS ${root}/${file}.gz AND NOT EXISTS ${root}/${file})
      problem("missing ${root}/${file}(.gz)")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

function(install_build label)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install (${label}) failed:\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})

# As a user: any prefix.
set(prefix ${WORK_DIR}/prefix)
install_build("--prefix" --prefix ${prefix})
check_tree(${prefix} ${BINDIR} anzan-doji)

# As a package build: DESTDIR in front of /usr.
set(stage ${WORK_DIR}/stage)
set(ENV{DESTDIR} ${stage})
install_build("DESTDIR" --prefix /usr)
unset(ENV{DESTDIR})
check_tree(${stage}/usr games /usr/games/anzan-doji)

# The metainfo as installed: its launchable, icon and files must agree.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${APPSTREAM_STRICT} ${stage}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  problem("appstreamcli validate-tree on the installed tree:\n${output}")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Installed tree is wrong:\n  ${text}")
endif()

# Through the launcher, from a folder that holds no pictures.
set(elsewhere ${WORK_DIR}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
# coreutils' timeout ends it: CMake 3.31's own TIMEOUT leaves the game running.
execute_process(COMMAND timeout --kill-after=5 3 ${prefix}/${BINDIR}/anzan-doji
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "The installed game, started through ${prefix}/${BINDIR}/anzan-doji, "
                      "ended at once (${result}):\n${output}")
endif()
message(STATUS "Installed trees are complete; the game started through its launcher")

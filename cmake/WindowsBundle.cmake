# Install-time half of WindowsPackage.cmake: Qt's plugins, and every DLL
# that the program and the plugins import, and those the DLLs import in
# turn, read from their import tables; each with its licence. Stripped where
# the install strips (cpack, --strip). Windows' own DLLs stay out.
# In: ANZAN_PROGRAM_NAME, ANZAN_PLUGINS (folder|file), ANZAN_DLL_DIRS,
# ANZAN_QT_PREFIX, ANZAN_SYSTEM_DLLS, ANZAN_OBJDUMP, ANZAN_STRIP,
# ANZAN_DPKG_QUERY.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW) # if(IN_LIST), in the install script too
set(top $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX})

set(copied "")
foreach(plugin ${ANZAN_PLUGINS})
  string(REPLACE "|" ";" folder_and_file "${plugin}")
  list(GET folder_and_file 0 folder)
  list(GET folder_and_file 1 file)
  file(INSTALL ${file} DESTINATION ${top}/${folder})
  get_filename_component(name ${file} NAME)
  list(APPEND copied ${top}/${folder}/${name})
endforeach()

# Each DLL by its name in lower case, as Windows matches names: in the
# folders given, the first that has it.
foreach(dir ${ANZAN_DLL_DIRS})
  file(GLOB dlls ${dir}/*.dll)
  foreach(dll ${dlls})
    get_filename_component(name ${dll} NAME)
    string(TOLOWER "${name}" lower)
    if(NOT DEFINED where_${lower})
      set(where_${lower} ${dll})
    endif()
  endforeach()
endforeach()

# The imports of the program and the plugins, and of what those import in
# turn, read with objdump: cross-compiling, file(GET_RUNTIME_DEPENDENCIES)
# of CMake 3.31 found none of Qt's DLLs in Qt's folder.
set(found "")
set(system "")
set(queue ${top}/${ANZAN_PROGRAM_NAME} ${copied})
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${ANZAN_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import ${imports})
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" lower)
    if(lower MATCHES "^(api-ms-|ext-ms-)" OR lower IN_LIST system)
      continue()  # Windows' API sets, which it maps to its own DLLs
    elseif(DEFINED where_${lower})
      if(NOT where_${lower} IN_LIST found)
        list(APPEND found ${where_${lower}})
        list(APPEND queue ${where_${lower}})
      endif()
    elseif(ANZAN_SYSTEM_DLLS AND NOT EXISTS "${ANZAN_SYSTEM_DLLS}/${lower}")
      message(FATAL_ERROR "${file} needs ${name}, which is neither Qt's, the compiler's nor Windows' own")
    else()
      list(APPEND system ${lower})
    endif()
  endforeach()
endwhile()
list(SORT system)
list(JOIN system ", " system)
message(STATUS "Windows' own DLLs, left out: ${system}")

foreach(dll ${found})
  file(INSTALL ${dll} DESTINATION ${top})
  get_filename_component(name ${dll} NAME)
  list(APPEND copied ${top}/${name})
  # Qt's licences come with Qt; the compiler's runtime, with the Debian
  # package that holds it.
  file(REAL_PATH ${dll} real)
  string(FIND "${real}" "${ANZAN_QT_PREFIX}/" in_qt)
  if(in_qt EQUAL 0)
    continue()
  endif()
  set(package "")
  if(ANZAN_DPKG_QUERY)
    foreach(path ${dll} ${real})
      execute_process(COMMAND ${ANZAN_DPKG_QUERY} -S ${path}
                      OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET)
      if(result EQUAL 0 AND owner MATCHES "^([^:, ]+)")
        set(package ${CMAKE_MATCH_1})
        break()
      endif()
    endforeach()
  endif()
  if(package STREQUAL "" OR NOT EXISTS /usr/share/doc/${package}/copyright)
    message(FATAL_ERROR "No licence known for ${dll}")
  endif()
  file(INSTALL DESTINATION ${top}/licenses/${package} TYPE FILE RENAME copyright.txt
       FILES /usr/share/doc/${package}/copyright)
endforeach()

if(CMAKE_INSTALL_DO_STRIP)
  foreach(file ${copied})
    execute_process(COMMAND ${ANZAN_STRIP} --strip-unneeded ${file} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
cmake_policy(POP)

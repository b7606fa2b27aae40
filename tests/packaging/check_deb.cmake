# Builds the Debian package from the build tree and runs lintian on it: no
# error (E:) or warning (W:) may remain. Informational tags may.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
# The pictures' names are Japanese: in the C locale, cpack's archiver cannot
# read them back.
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB debs ${WORK_DIR}/*.deb)
if(NOT result EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack made no package:\n${output}")
endif()

execute_process(COMMAND ${LINTIAN} --no-cfg ${debs}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "lintian on ${debs}:\n${output}")
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${output}")
if(faults)
  message(FATAL_ERROR "lintian reports errors or warnings:${faults}")
endif()
if(output STREQUAL "" AND NOT errors STREQUAL "" AND NOT errors MATCHES "^running with root privileges[^\n]*\n?$")
  message(FATAL_ERROR "lintian did not run:\n${errors}")
endif()

# Configures the project with ARGS in a folder of its own. OUTCOME "stops":
# configuring must fail, saying EXPECT, rather than build half a game;
# "goes_on": it must succeed and still say EXPECT.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G Ninja -DANZAN_BUILD_TESTS=OFF ${args}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
# CMake wraps its messages; read them as one line.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(OUTCOME STREQUAL "stops" AND result EQUAL 0)
  message(FATAL_ERROR "Configuring with '${ARGS}' succeeded:\n${output}${errors}")
elseif(OUTCOME STREQUAL "goes_on" AND NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring with '${ARGS}' failed:\n${output}${errors}")
endif()
if(NOT errors MATCHES "${EXPECT}")
  message(FATAL_ERROR "Configuring with '${ARGS}' did not say '${EXPECT}':\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "It said: ${CMAKE_MATCH_0}")

# The version is said in five places besides CMake's project(): the
# program's --version, the Debian package, its changelog, the AppStream
# release and the manual page. All must say the project's.
cmake_minimum_required(VERSION 3.25)

set(problems "")
function(expect what found)
  if(NOT found STREQUAL VERSION)
    set(problems "${problems}\n  ${what} says '${found}'" PARENT_SCOPE)
  endif()
endfunction()

execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE output RESULT_VARIABLE result)
string(REGEX REPLACE "^anzan-doji ([^\n]*)\n$" "\\1" found "${output}")
expect("anzan-doji --version (status ${result})" "${found}")

file(STRINGS ${BUILD_DIR}/CPackConfig.cmake line REGEX "^set\\(CPACK_PACKAGE_VERSION \"")
string(REGEX REPLACE "^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"\\)$" "\\1" found "${line}")
expect("the package (CPACK_PACKAGE_VERSION)" "${found}")

file(STRINGS ${PACKAGING_DIR}/changelog line LIMIT_COUNT 1)
string(REGEX REPLACE "^anzan-doji \\(([^)]*)\\).*$" "\\1" found "${line}")
expect("packaging/changelog's newest entry" "${found}")

# AppStream lists the newest release first.
file(READ ${PACKAGING_DIR}/${APP_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${metainfo}")
expect("the metainfo's newest release" "${CMAKE_MATCH_1}")

file(STRINGS ${PACKAGING_DIR}/anzan-doji.6 line REGEX "^\\.TH ")
string(REGEX REPLACE "^\\.TH .*\"anzan-doji ([^\"]*)\".*$" "\\1" found "${line}")
expect("the manual page's heading" "${found}")

if(problems)
  message(FATAL_ERROR "The project's version is ${VERSION}, but${problems}")
endif()
message(STATUS "Version ${VERSION} everywhere")

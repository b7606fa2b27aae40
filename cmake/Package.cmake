# The Debian package: `cpack -G DEB` in the build folder makes
# anzan-doji_<version>_<arch>.deb from the install rules.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME anzan-doji)
set(CPACK_PACKAGE_VENDOR "The 暗算童子 developers")
set(CPACK_PACKAGE_CONTACT "The 暗算童子 developers <anzandoji@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic memory game (暗算童子)")
set(CPACK_PACKAGE_DESCRIPTION
    "Children stand on a stage, each with a speech bubble holding a small sum,
difference, product, quotient or square. Memorise them, then answer them one
by one as they come back in random order. Nine questions, two failures
allowed, four levels and a rank at the end. The interface is in Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The Qt libraries come from dpkg-shlibdeps (package dpkg-dev) when it is there.
# The plugins are loaded at run time, so no tool sees them: name the packages
# that ship the X11 platform plugin and the JPEG reader, as found on this system.
find_program(ANZAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ANZAN_DPKG_QUERY dpkg-query)
mark_as_advanced(ANZAN_DPKG_SHLIBDEPS ANZAN_DPKG_QUERY)

set(linked_packages libqt6widgets6 libqt6gui6 libqt6core6)
set(plugin_packages "")
foreach(plugin QXcbIntegrationPlugin QJpegPlugin)
  if(NOT TARGET Qt6::${plugin})
    find_package(Qt6${plugin} CONFIG QUIET PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH)
  endif()
  set(owner "")
  if(TARGET Qt6::${plugin} AND ANZAN_DPKG_QUERY)
    get_target_property(plugin_file Qt6::${plugin} LOCATION)
    execute_process(COMMAND ${ANZAN_DPKG_QUERY} -S ${plugin_file}
                    OUTPUT_VARIABLE owner_line RESULT_VARIABLE result ERROR_QUIET)
    if(result EQUAL 0 AND owner_line MATCHES "^([^:, ]+)")
      set(owner ${CMAKE_MATCH_1})
    endif()
  endif()
  if(owner STREQUAL "")
    set(owner libqt6gui6) # where Debian 12 ships both
  endif()
  list(APPEND plugin_packages ${owner})
endforeach()
list(REMOVE_DUPLICATES plugin_packages)
message(STATUS "Debian package: the X11 and JPEG plugins come with ${plugin_packages}")

if(ANZAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  list(REMOVE_ITEM plugin_packages ${linked_packages})
  set(depends ${plugin_packages})
else()
  message(STATUS "dpkg-shlibdeps not found: the package names its dependencies by hand")
  set(depends libc6 libstdc++6)
  foreach(package ${linked_packages})
    list(APPEND depends "${package} (>= 6.4)")
  endforeach()
  list(REMOVE_ITEM plugin_packages ${linked_packages})
  list(APPEND depends ${plugin_packages})
endif()
# The interface text needs a Japanese gothic font.
list(APPEND depends fonts-ipafont-gothic)
list(REMOVE_DUPLICATES depends)
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)

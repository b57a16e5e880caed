# CPack: natively two .deb packages, from the components of cmake/install.cmake; for Windows a .zip
# with Quorvane.exe, qvfmt.exe, the README and the licence. All carry the project's version, in
# their names and in their records. scripts/package.sh makes them.
#   quorvane         qvfmt and quorvane with their man pages (section utils)
#   libquorvane-dev  the headers, the static libraries, the CMake package and quorvane.pc (libdevel)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The same install rules build both; the built programs are already stripped (Release links with -s).
set(CPACK_STRIP_FILES OFF)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Quorvane-${PROJECT_VERSION}-win32)
  include(CPack)
  return()
endif()

set(QV_MAINTAINER "Quorvane developers <quorvane-dev@lists.quorvane.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QV_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME quorvane)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
# The shared libraries the programs load (qvfmt's C++ runtime) become the dependencies.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# The first line of a description is its summary; the lines after it say more.
string(CONCAT CPACK_DEBIAN_PROGRAMS_DESCRIPTION
       "strftime-style formatting of OLE Automation date-time values\n"
       "qvfmt formats an OLE Automation date-time value, or a raw tm record, by\n"
       "strftime-style patterns in the C locale, on its command line or as JSON\n"
       "Lines; quorvane prints the format report of the zero value.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libquorvane-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# Both packages come from one source, which carries the programs' name.
set(CPACK_DEBIAN_DEV_PACKAGE_SOURCE quorvane)
string(CONCAT CPACK_DEBIAN_DEV_DESCRIPTION
       "strftime-style date-time formatting into UTF-16 text (development files)\n"
       "Quorvane formats tm records and OLE Automation date-time values by\n"
       "strftime-style patterns in the C locale into char16_t text. This package\n"
       "holds the C++ headers, the static libraries, the CMake package (the\n"
       "targets Quorvane::quorvane, engine, value, report and platform) and\n"
       "quorvane.pc for pkg-config.")

# What only the packages carry, in each package's documentation folder: the licence as a
# machine-readable copyright file, made from LICENSE, and the changelog, compressed. Not part of a
# plain install (EXCLUDE_FROM_ALL); CPack installs each component by name, which includes them.
# The licence's text follows its copyright line; in the copyright file it is the continuation of a
# field, each line indented by one space and an empty line written " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence)
set(QV_COPYRIGHT "")
set(QV_LICENCE_TEXT "")
foreach(line IN LISTS licence)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(QV_COPYRIGHT ${CMAKE_MATCH_1})
  elseif(QV_COPYRIGHT AND (QV_LICENCE_TEXT OR NOT line STREQUAL ""))
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND QV_LICENCE_TEXT " ${line}\n")
  endif()
endforeach()
if(NOT QV_COPYRIGHT OR NOT QV_LICENCE_TEXT)
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) ...' followed by the licence")
endif()
string(REGEX REPLACE "\n$" "" QV_LICENCE_TEXT "${QV_LICENCE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${QV_GZIP} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${changelog}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog VERBATIM)
add_custom_target(quorvane_debian_changelog ALL DEPENDS ${changelog})
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} name)
  set(package ${CPACK_DEBIAN_${name}_PACKAGE_NAME})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)

# What `cmake --install` puts where, in two components, which the .deb packs as two packages:
#   programs  qvfmt and quorvane with their man pages, and the README
#   dev       the public headers under include/quorvane/, the static libraries, the CMake package
#             (the targets of quorvane/CMakeLists.txt as Quorvane::...) and quorvane.pc
# For Windows: the two executables, the README and the licence, which is what the .zip carries.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS Quorvane qvfmt RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  return()
endif()

install(TARGETS qvfmt quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane
        COMPONENT programs)

# The man pages (qvfmt/CMakeLists.txt and cmake/version.cmake make them), compressed with gzip -9
# as Debian's policy asks, without the file's name and time in the header, so that the same page
# gives the same bytes.
set(QV_MAN_PAGES ${PROJECT_BINARY_DIR}/generated/qvfmt.1 ${PROJECT_BINARY_DIR}/generated/quorvane.1)
find_program(QV_GZIP gzip REQUIRED)
set(compressed_pages "")
foreach(page IN LISTS QV_MAN_PAGES)
  add_custom_command(OUTPUT ${page}.gz COMMAND ${QV_GZIP} -9 -n -c ${page} > ${page}.gz
                     DEPENDS ${page} VERBATIM)
  list(APPEND compressed_pages ${page}.gz)
endforeach()
add_custom_target(quorvane_man_pages ALL DEPENDS ${compressed_pages})
add_dependencies(quorvane_man_pages qvfmt_manual)  # qvfmt.1 is written from qvfmt's option table
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)

# The public headers: the library's interface, each compiling on its own with what it includes
# (tests/package checks it). Consumers include them as the project does: <quorvane/...>, with
# include/ as their include root. A new public header is added to this list; headers under an
# internal/ folder are never installed.
set(QV_PUBLIC_HEADERS
  quorvane/datetime/format_fields.h
  quorvane/datetime/parse_fields.h
  quorvane/datetime/parse_value.h
  quorvane/datetime/invalid_argument_report.h
  quorvane/datetime/automation_date.h
  quorvane/datetime/zero_date.h
  quorvane/report/format_report.h
  quorvane/platform/failure.h
  quorvane/platform/ole_date.h
  quorvane/platform/wide_text.h
  quorvane/format.h quorvane/result.h
  quorvane/column/compiled_pattern.h quorvane/column/format_column.h quorvane/column/days_from_fields.h
  quorvane/column/parse_column.h
)
# A public header that this build leaves out (one whose optional dependency was not found) goes
# here instead, so that tests/package does not look for it in the install.
set(QV_PUBLIC_HEADERS_LEFT_OUT "")
# The {fmt} formatter, for consumers that have {fmt}.
find_package(fmt 9 QUIET)
if(fmt_FOUND)
  list(APPEND QV_PUBLIC_HEADERS quorvane/fmt.h)
else()
  list(APPEND QV_PUBLIC_HEADERS_LEFT_OUT quorvane/fmt.h)
endif()
foreach(header IN LISTS QV_PUBLIC_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
          COMPONENT dev)
endforeach()

install(TARGETS ${QV_LIBRARY_TARGETS}
        EXPORT QuorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(QV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvane)
install(EXPORT QuorvaneTargets NAMESPACE Quorvane:: DESTINATION ${QV_CMAKE_DIR} COMPONENT dev)
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuorvaneConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/QuorvaneConfig.cmake
                              INSTALL_DESTINATION ${QV_CMAKE_DIR} NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/QuorvaneConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/QuorvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/package/QuorvaneConfigVersion.cmake
        DESTINATION ${QV_CMAKE_DIR} COMPONENT dev)

# quorvane.pc finds its prefix from its own place, so that an install moved elsewhere (a staging
# folder, a package's root) still points at itself.
set(QV_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QV_PKGCONFIG_TO_PREFIX /prefix/${QV_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" QV_PKGCONFIG_TO_PREFIX ${QV_PKGCONFIG_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvane.pc.in ${PROJECT_BINARY_DIR}/package/quorvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/quorvane.pc DESTINATION ${QV_PKGCONFIG_DIR} COMPONENT dev)

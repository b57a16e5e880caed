# What `cmake --install` puts where.
# Natively: the programs, the man page, the public headers under include/quorvane/, the static
# libraries with the exported targets Quorvane::engine (FormatTimeFields) and Quorvane::datetime
# (the value, the zero-date routine and the report), a package version file and quorvane.pc.
# For Windows: the two executables and the README, which is what the .zip carries.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS Quorvane qvfmt RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
  return()
endif()

install(TARGETS qvfmt quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/generated/qvfmt.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)

# The public headers, with the platform headers they include; each compiles on its own
# (tests/package checks both). Consumers include them as the project does: <quorvane/...>.
set(QV_PUBLIC_HEADERS
  quorvane/datetime/format_fields.h
  quorvane/datetime/invalid_argument_report.h
  quorvane/datetime/automation_date.h
  quorvane/datetime/zero_date.h
  quorvane/report/format_report.h
  quorvane/platform/failure.h
  quorvane/platform/ole_date.h
  quorvane/platform/wide_text.h
)
set(QV_INSTALL_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR})
foreach(header IN LISTS QV_PUBLIC_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${QV_INSTALL_HEADER_DIR}/${folder})
endforeach()

# Quorvane::datetime is the value, the routine and the report together, with what they link.
add_library(quorvane_datetime_package INTERFACE)
target_link_libraries(quorvane_datetime_package INTERFACE quorvane_report quorvane_datetime)
add_library(Quorvane::datetime ALIAS quorvane_datetime_package)
add_library(Quorvane::engine ALIAS quorvane_engine)
set_target_properties(quorvane_datetime_package PROPERTIES EXPORT_NAME datetime)
set_target_properties(quorvane_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(quorvane_datetime PROPERTIES EXPORT_NAME value)
set_target_properties(quorvane_report PROPERTIES EXPORT_NAME report)
set_target_properties(quorvane_platform PROPERTIES EXPORT_NAME platform)
# The headers are C++20; consumers build with it too.
target_compile_features(quorvane_engine INTERFACE cxx_std_20)
target_compile_features(quorvane_platform INTERFACE cxx_std_20)

install(TARGETS quorvane_engine quorvane_platform quorvane_datetime quorvane_report quorvane_datetime_package
        EXPORT QuorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${QV_INSTALL_HEADER_DIR})

set(QV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvane)
install(EXPORT QuorvaneTargets NAMESPACE Quorvane:: DESTINATION ${QV_CMAKE_DIR})
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuorvaneConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/QuorvaneConfig.cmake
                              INSTALL_DESTINATION ${QV_CMAKE_DIR} NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/QuorvaneConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/QuorvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/package/QuorvaneConfigVersion.cmake
        DESTINATION ${QV_CMAKE_DIR})

# quorvane.pc finds its prefix from its own place, so that an install moved elsewhere (a staging
# folder, a package's root) still points at itself.
set(QV_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QV_PKGCONFIG_TO_PREFIX /prefix/${QV_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" QV_PKGCONFIG_TO_PREFIX ${QV_PKGCONFIG_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvane.pc.in ${PROJECT_BINARY_DIR}/package/quorvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/quorvane.pc DESTINATION ${QV_PKGCONFIG_DIR})

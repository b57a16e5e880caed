# CPack: natively a .deb with the programs, the man page, the headers and the libraries; for
# Windows a .zip with Quorvane.exe, qvfmt.exe and the README. Both carry the project's version,
# in their names and in their records. scripts/package.sh makes both.
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "strftime-style date and time formatting into 16-bit wide text")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The same install rules build both; the built programs are already stripped (Release links with -s).
set(CPACK_STRIP_FILES OFF)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Quorvane-${PROJECT_VERSION}-win32)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvane developers <quorvane@localhost>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The first line of the record's description is the summary above; these lines follow it.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "qvfmt formats an OLE Automation date-time value, or a raw tm record, by strftime-style\n"
         "patterns in the C locale, and quorvane prints the format report. The static libraries,\n"
         "their headers, a CMake package (Quorvane::engine, Quorvane::datetime) and quorvane.pc\n"
         "let other programs use the engine, the value and the zero-date routine.")
  # The shared libraries the programs load (qvfmt's C++ runtime) become the dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)

# The version set once by project(): a generated header for the programs and their resources (the
# writer of qvfmt's man page takes it from there, see qvfmt/CMakeLists.txt), and the header of the
# console program's man page.
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvane_version.h.in
               ${PROJECT_BINARY_DIR}/generated/quorvane_version.h @ONLY)
add_library(quorvane_version INTERFACE)
target_include_directories(quorvane_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/programs/console/quorvane.1.in ${PROJECT_BINARY_DIR}/generated/quorvane.1 @ONLY)

# Read by examples/consumer's project() (CMAKE_PROJECT_INCLUDE) in the package tests: once the
# consumer is configured, whichever way it took the library, each of the library's targets is
# there by its one name.
function(qv_check_library_targets)
  foreach(name IN ITEMS platform engine value report quorvane)
    if(NOT TARGET Quorvane::${name})
      message(FATAL_ERROR "Quorvane::${name} is not a target here")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qv_check_library_targets)

# qv_add_gtest(target sources... [LIBS libs...])
# Builds a GoogleTest executable and registers it with CTest. Natively every test case becomes a CTest
# entry; in the cross build the executable is one entry, run under the emulator (Wine), since listing
# the cases would start Wine once per executable at build time.
include(GoogleTest)
function(qv_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LIBS;PROPERTIES" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    if(ARG_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${ARG_PROPERTIES})
    endif()
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()

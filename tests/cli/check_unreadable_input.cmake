# Runs qvfmt with a standard input that cannot be read (a directory): the batch mode, which reads
# it, must say so and exit 1; the modes that do not read it must work as usual.
#   cmake -DPROGRAM=qvfmt [-DEMULATOR=wine] -P check_unreadable_input.cmake
set(failures "")
function(check arguments expected_status expected_output expected_error)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${arguments} INPUT_FILE /
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" out "${out}")
  if(NOT status STREQUAL expected_status OR NOT out STREQUAL expected_output OR NOT err MATCHES "${expected_error}")
    set(failures "${failures}\nqvfmt ${arguments}: exit status '${status}' (expected ${expected_status}), standard output '${out}', standard error '${err}'" PARENT_SCOPE)
  endif()
endfunction()

check("--batch" 1 "" "^qvfmt: [^\n]*standard input[^\n]*\n$")
check("%Y" 0 "1899\n" "^$")
check("--direct;--days;2;%Y" 0 "1900\n" "^$")
check("--tm;59,59,23,29,11,0,6,362,0;%Y" 0 "1900\n" "^$")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

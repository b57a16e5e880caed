# Runs qvfmt with a standard input that cannot be read (a directory, and a closed one): the batch
# mode, which reads it, must say so with the reason and exit 1; the modes that do not read it must
# work as usual. Linux's reasons are known here; Windows gives its own words for its error.
#   cmake -DPROGRAM=qvfmt [-DEMULATOR=wine] -P check_unreadable_input.cmake
set(failures "")
set(cannot_read "^qvfmt: standard input cannot be read: ")
if(EMULATOR)
  set(directory_reason "[^\n]*[a-z][^\n]* \\(Windows error [0-9]+\\)\n$")
  set(closed_reason "${directory_reason}")
else()
  set(directory_reason "it is a directory\n$")
  set(closed_reason "it is not open for reading\n$")
endif()
function(check arguments expected_status expected_output expected_error)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${arguments} INPUT_FILE /
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" out "${out}")
  if(NOT status STREQUAL expected_status OR NOT out STREQUAL expected_output OR NOT err MATCHES "${expected_error}")
    set(failures "${failures}\nqvfmt ${arguments}: exit status '${status}' (expected ${expected_status}), standard output '${out}', standard error '${err}'" PARENT_SCOPE)
  endif()
endfunction()

check("--batch" 1 "" "${cannot_read}${directory_reason}")
check("%Y" 0 "1899\n" "^$")
check("--direct;--days;2;%Y" 0 "1900\n" "^$")
check("--tm;59,59,23,29,11,0,6,362,0;%Y" 0 "1900\n" "^$")
execute_process(COMMAND sh -c "exec \"$@\" --batch <&-" sh ${EMULATOR} "${PROGRAM}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "${cannot_read}${closed_reason}")
  set(failures "${failures}\nqvfmt --batch <&-: exit status '${status}' (expected 1), standard output '${out}', standard error '${err}'")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

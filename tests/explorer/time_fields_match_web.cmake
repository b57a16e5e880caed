# The nine tm fields in the order of the explorer's table (explorer/vocabulary/time_fields.h), and
# the same order where the web module's JavaScript and types list them: the page's fields
# (web/explorer.mjs), the comment of TimeRecord (web/quorvane.d.ts) and the module's argument check
# (web/quorvane.mjs).
# cmake -DSOURCE=<repository root> -P time_fields_match_web.cmake
function(tm_names text out)
  string(REGEX MATCHALL "tm_[a-z]+" names "${text}")
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/explorer/vocabulary/time_fields.h table)
string(REGEX MATCH "kTimeFields\\{\\{[^;]*\\}\\};" table "${table}")
string(REGEX MATCHALL "\"tm_[a-z]+\"" table "${table}")  # the names, not the members
tm_names("${table}" expected)
list(LENGTH expected count)
if(NOT count EQUAL 9)
  message(FATAL_ERROR "the table kTimeFields lists ${count} fields: ${expected}")
endif()

file(READ ${SOURCE}/web/explorer.mjs page)
string(REGEX MATCH "const fields = \\[[^]]*\\]" page "${page}")
tm_names("${page}" page)

file(READ ${SOURCE}/web/quorvane.d.ts types)
string(REGEX MATCH "in this order:[^*]*\\*[^*]*\\*/[ \n]*export type TimeRecord" types "${types}")
tm_names("${types}" types)

# The module's argument check names them without "tm_".
file(READ ${SOURCE}/web/quorvane.mjs module)
string(REGEX MATCH "const timeFields = \\[[^]]*\\]" module "${module}")
string(REGEX MATCHALL "'[a-z]+'" module "${module}")
string(REGEX REPLACE "'([a-z]+)'" "tm_\\1" module "${module}")

foreach(place page types module)
  if(NOT "${${place}}" STREQUAL "${expected}")
    message(FATAL_ERROR "the ${place} lists the tm fields as ${${place}}, the table as ${expected}")
  endif()
endforeach()

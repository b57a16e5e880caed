// The date text "YYYY-MM-DD HH:MM:SS" of six civil fields: how the trace shows a calendar date and
// how qvfmt's --date reads one (also as a date alone or with ISO 8601's 'T') and names it back.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/platform/ole_date.h>

namespace quorvane {

// Appends "2024-02-30 00:00:00": the year in at least four digits, the other fields in at least
// two, each as its int holds it (a negative one with its sign first, as printf's "%04d" writes it).
void AppendCivilText(std::string& out, const CivilFields& fields);

// Reads "YYYY-MM-DD HH:MM:SS": six unsigned decimal fields of any width that an int holds, with
// exactly these separators between them, or 'T' in place of the space ("2024-01-05T07:05:00"), or
// the date alone ("2024-01-05", midnight). False when the text is not such a date; the fields may
// then be partly written.
bool ReadCivilText(std::string_view text, CivilFields& fields);

}  // namespace quorvane

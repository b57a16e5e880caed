// Why SetFields refuses six civil fields, found by asking SetFields itself: each field put alone
// into a date it accepts, then the day within its own month, whose last day is found the same way.
// So the words follow SetFields' own checks and restate none of them.
//
//   DateRefusalText({2024, 2, 30, 0, 0, 0})    // "there is no such day (February 2024 has 29 days)"
//   DateRefusalText({1900, 1, 1, 24, 0, 0})    // "hour 24 is out of range"
//   DateRefusalText({2024, 2, 29, 0, 0, 0})    // "": accepted
#pragma once

#include <string>

#include <quorvane/platform/ole_date.h>

namespace quorvane {

// The reasons in words, "; " between them; empty when SetFields takes the fields.
std::string DateRefusalText(const CivilFields& fields);

}  // namespace quorvane

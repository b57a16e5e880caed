// Why the engine refuses a call, in words, found by probing the engine itself: each field of the
// record is tried alone in a record the engine accepts, each conversion alone, each character alone.
// So the words follow the engine's own checks and restate none of them.
//
//   ExplainRefusal(u"%S", &record /* tm_sec 60 */, 256, EINVAL)   // "%S: tm_sec 60 is out of range"
//   ExplainRefusal(u"%d %Y", &record /* tm_year -1 */, 256, EINVAL)
//                                                  // "%Y: year before 1900 (tm_year -1)"
//   ExplainRefusal(u"%Q", &record, 256, EINVAL)                   // "%Q is not a conversion"
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace quorvane {

// Why a call of FormatTimeFields with these arguments left errno `error`; empty for 0. Probing
// raises invalid-argument reports of its own: count a call's reports before explaining it.
std::string ExplainRefusal(const char16_t* pattern, const std::tm* time, std::uint64_t capacity, int error);

// The characters c for which "%c" is a conversion of the engine ('%' included), in code order.
std::u16string_view KnownConversions();

}  // namespace quorvane

// Why the engine refuses a call, found by probing the engine itself: each field of the record is
// tried alone in a record the engine accepts, each conversion alone, each character alone. So the
// reasons follow the engine's own checks and restate none of them. They are records; the words are
// composed from them only where they are shown (RefusalText).
//
//   ExplainRefusal(u"%S", &record /* tm_sec 60 */, 256, EINVAL)
//       // {fieldOutOfRange, "%S", tm_sec, 60}             "%S: tm_sec 60 is out of range"
//   ExplainRefusal(u"%d %Y", &record /* tm_year -1 */, 256, EINVAL)
//       // {yearBefore1900, "%Y", tm_year, -1}             "%Y: year before 1900 (tm_year -1)"
//   ExplainRefusal(u"%Q", &record, 256, EINVAL)
//       // {notAConversion, "%Q"}                         "%Q is not a conversion"
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/calls/value_routes.h"

namespace quorvane {

struct Refusal {
    enum class Reason {
        noRoom,         // capacity 0
        capacityAbove,  // `number`: the capacity, above kMaxFormatCapacity
        noBuffer,       // `number`: the capacity of a buffer that could not be had
        noPattern,
        notAConversion,         // `conversion`
        endsWithoutConversion,  // `conversion`: '%' or "%#" at the pattern's end
        patternRefused,         // no conversion of the pattern is refused alone
        noRecord,
        fieldOutOfRange,       // `conversion` refuses field `field` holding `number`
        yearBefore1900,        // the same for tm_year below 0
        recordRefused,         // `conversion` refuses the record, no field of it alone
        recordRefusedAsWhole,  // no conversion of the pattern refuses the record alone
        characterOutside,      // `number`: the pattern's character outside the engine's range
        characterUnknown,      // no character of the pattern is refused alone
        textTooLong,           // `number`: the length the text needs (0 when not found), `capacity`
        noMemory,              // for the engine's working area
        otherErrno,            // `number`: errno
    };
    Reason reason = Reason::otherErrno;
    std::u16string conversion{};  // the conversion refused, as written ("%Y", "%#d"); else empty
    std::size_t field = 0;        // its place in kTimeFields
    std::int64_t number = 0;
    std::uint64_t capacity = 0;

    bool operator==(const Refusal&) const = default;
};

// Why a call of FormatTimeFields with these arguments left errno `error`; none for 0. Probing
// raises invalid-argument reports of its own: count a call's reports before explaining it.
std::vector<Refusal> ExplainRefusal(const char16_t* pattern, const std::tm* time, std::uint64_t capacity,
                                    int error);

// Why the engine's call inside the route's Format left errno `error`: ExplainRefusal of the
// pattern and the record that Format handed the engine, with Format's buffer. None when Format
// answered without the engine, or for 0.
std::vector<Refusal> ExplainRouteRefusal(const CValueRoute& route, int error);
// The same in words (RefusalText) for the route of a value and a pattern; empty for none.
std::string RouteRefusalText(const CAutomationDate& value, std::u16string_view pattern, bool direct,
                             int error);

// The reasons in words, "; " between them; the reasons of one conversion follow its name once:
// "%Y: year before 1900 (tm_year -2); %S: tm_sec 60 is out of range". Empty for none.
std::string RefusalText(const std::vector<Refusal>& refusals);

// The reasons of two refusals of one conversion, plain and with '#', a reason they share said
// once: "%Y and %#Y: year before 1900 (tm_year -2)"; where they differ, or only one is refused,
// each is headed by its conversion.
std::string SharedRefusalText(std::u16string_view plain, const std::vector<Refusal>& plainRefusals,
                              std::u16string_view alternate, const std::vector<Refusal>& alternateRefusals);

// The characters c for which "%c" is a conversion of the engine ('%' included), in code order.
std::u16string_view KnownConversions();

}  // namespace quorvane

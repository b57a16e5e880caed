// The keys of a batch line, one row each: its name, the kinds of line it belongs to, the kind it
// makes a line, the length of its array and the words for the form of its value. The checks of
// a line and their messages both read it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "explorer/protocol/request.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

enum class RequestKey : unsigned char { report, tm, pattern, capacity, days, date, status, route, parse };

constexpr unsigned KeyBit(RequestKey key) noexcept
{
    return 1u << static_cast<unsigned>(key);
}

constexpr unsigned KindBit(BatchRequest::Kind kind) noexcept
{
    return 1u << static_cast<unsigned>(kind);
}

struct RequestKeySchema {
    RequestKey key;
    std::string_view name;
    unsigned kinds;           // KindBit of each kind of line the key belongs to
    bool makesKind;           // a line holding the key is of the key's kind (the first such row wins)
    BatchRequest::Kind kind;  // when makesKind
    unsigned requiredIn;      // KindBit of each kind of line that must hold the key
    std::size_t arrayLength;  // its value's array length; 0 when it takes no array
    std::string_view form;    // what its value must be; for "tm" composed from the tm fields
};

inline constexpr unsigned kEngineLine = KindBit(BatchRequest::Kind::engine);
inline constexpr unsigned kValueLine = KindBit(BatchRequest::Kind::value);
inline constexpr unsigned kReportLine = KindBit(BatchRequest::Kind::report);
inline constexpr unsigned kParseLine = KindBit(BatchRequest::Kind::parse);

// In the order of the kinds they make: a line with "report" is a report line whatever else it
// holds; else one with "parse" a parse line (where "tm" is the record the text is read into);
// else one with "tm" an engine line; else one with "days" or "date" a value line.
inline constexpr std::array<RequestKeySchema, 9> kRequestSchema{{
    {RequestKey::report, "report", kReportLine, true, BatchRequest::Kind::report, 0, 0, "true"},
    {RequestKey::parse, "parse", kParseLine, true, BatchRequest::Kind::parse, kParseLine, 0, "a string"},
    {RequestKey::tm,
     "tm",
     kEngineLine | kParseLine,
     true,
     BatchRequest::Kind::engine,
     0,
     kTimeFields.size(),
     {}},
    {RequestKey::days, "days", kValueLine, true, BatchRequest::Kind::value, 0, 0,
     "a number or \"nan\", \"inf\", \"-inf\", \"-0\""},
    {RequestKey::date, "date", kValueLine, true, BatchRequest::Kind::value, 0, 6,
     "an array of six integers (year, month, day, hour, minute, second)"},
    {RequestKey::pattern,
     "pattern",
     kEngineLine | kValueLine | kParseLine,
     false,
     {},
     kEngineLine | kValueLine | kParseLine,
     0,
     "a string or null"},
    {RequestKey::capacity, "capacity", kEngineLine, false, {}, 0, 0, "an integer from 0 to 4294967295"},
    {RequestKey::status, "status", kValueLine, false, {}, 0, 0, "\"valid\", \"invalid\" or \"null\""},
    {RequestKey::route, "route", kValueLine, false, {}, 0, 0, "\"routine\" or \"direct\""},
}};

// The keys as bits (KeyBit) by what the schema says of them: those that make a line's kind, those
// that belong to a kind, those a kind needs. Worked out once, so that a line's check is a few
// operations on its keys' bits.
struct RequestKeySets {
    unsigned makers = 0;
    unsigned makersOf[kRequestKinds] = {};  // by kind
    unsigned allowedIn[kRequestKinds] = {};
    unsigned requiredIn[kRequestKinds] = {};
};

constexpr RequestKeySets KeySetsOf(const std::array<RequestKeySchema, kRequestSchema.size()>& schema) noexcept
{
    RequestKeySets sets;
    for (const RequestKeySchema& row : schema) {
        for (unsigned kind = 0; kind < kRequestKinds; ++kind) {
            const unsigned bit = 1u << kind;
            if (row.makesKind && static_cast<unsigned>(row.kind) == kind) {
                sets.makers |= KeyBit(row.key);
                sets.makersOf[kind] |= KeyBit(row.key);
            }
            if ((row.kinds & bit) != 0) {
                sets.allowedIn[kind] |= KeyBit(row.key);
            }
            if ((row.requiredIn & bit) != 0) {
                sets.requiredIn[kind] |= KeyBit(row.key);
            }
        }
    }
    return sets;
}

inline constexpr RequestKeySets kRequestKeySets = KeySetsOf(kRequestSchema);

constexpr const RequestKeySchema& SchemaOf(RequestKey key) noexcept
{
    for (const RequestKeySchema& row : kRequestSchema) {
        if (row.key == key) {
            return row;
        }
    }
    return kRequestSchema[0];
}

}  // namespace quorvane

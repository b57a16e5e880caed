#include "explorer/explain/refusal_reason.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

// A record that every conversion takes: 1900-12-29 23:59:59, a Saturday, day 363 of the year.
constexpr std::tm kAcceptedRecord = [] {
    std::tm t{};
    t.tm_sec = 59;
    t.tm_min = 59;
    t.tm_hour = 23;
    t.tm_mday = 29;
    t.tm_mon = 11;
    t.tm_year = 0;
    t.tm_wday = 6;
    t.tm_yday = 362;
    t.tm_isdst = 0;
    return t;
}();

constexpr std::array<int std::tm::*, 9> kFields{&std::tm::tm_sec,  &std::tm::tm_min,  &std::tm::tm_hour,
                                                &std::tm::tm_mday, &std::tm::tm_mon,  &std::tm::tm_year,
                                                &std::tm::tm_wday, &std::tm::tm_yday, &std::tm::tm_isdst};
constexpr std::array<const char*, 9> kFieldNames{"tm_sec",  "tm_min",  "tm_hour", "tm_mday", "tm_mon",
                                                 "tm_year", "tm_wday", "tm_yday", "tm_isdst"};

constexpr std::size_t kProbeCapacity = 4096;

// The parts one after the other. Built by appending: prepending to a temporary, as "a" + b does,
// trips a false -Wrestrict warning of g++ 12.
std::string Words(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) {
        text += part;
    }
    return text;
}

// errno after one engine call into a buffer of its own; 0 when the call succeeds.
int Probe(const char16_t* pattern, const std::tm* time, std::size_t capacity = kProbeCapacity)
{
    static char16_t buffer[kProbeCapacity];
    errno = 0;
    FormatTimeFields(buffer, capacity, pattern, time);
    return errno;
}

std::string CharacterName(char16_t unit)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(unit));
    return text;
}

// The conversions of a pattern, each as written ("%Y", "%#d", or a lone "%" at its end), once each,
// in order.
std::vector<std::u16string> ConversionsOf(std::u16string_view pattern)
{
    std::vector<std::u16string> found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%') {
            continue;
        }
        std::size_t end = i + 1;
        if (end < pattern.size() && pattern[end] == u'#') {
            ++end;
        }
        end = end < pattern.size() ? end + 1 : pattern.size();
        std::u16string conversion(pattern.substr(i, end - i));
        if (std::find(found.begin(), found.end(), conversion) == found.end()) {
            found.push_back(std::move(conversion));
        }
        i = end - 1;
    }
    return found;
}

void AppendReason(std::string& out, const std::string& reason)
{
    if (!out.empty()) {
        out += "; ";
    }
    out += reason;
}

// The conversions of the pattern that the engine does not know, each tried alone.
std::string UnknownConversions(std::u16string_view pattern)
{
    std::string found;
    for (const std::u16string& conversion : ConversionsOf(pattern)) {
        if (Probe(conversion.c_str(), &kAcceptedRecord) != EINVAL) {
            continue;
        }
        const bool complete = conversion.size() > 1 && conversion.back() != u'#';
        const std::string written = ToUtf8(conversion);
        AppendReason(found, complete ? Words({written, " is not a conversion"})
                                     : Words({"'", written, "' ends the pattern without a conversion"}));
    }
    return found.empty() ? "the pattern is refused as a whole" : found;
}

// Why the conversion refuses the record: the fields it refuses, each put alone into a record that
// every conversion takes.
std::string FieldsOutOfRange(const std::u16string& conversion, const std::tm& time)
{
    std::string found;
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        std::tm probe = kAcceptedRecord;
        probe.*kFields[k] = time.*kFields[k];
        if (Probe(conversion.c_str(), &probe) != EINVAL) {
            continue;
        }
        const int value = time.*kFields[k];
        if (kFields[k] == &std::tm::tm_year && value < 0) {
            AppendReason(found, Words({"year before 1900 (tm_year ", std::to_string(value), ")"}));
        } else {
            AppendReason(found, Words({kFieldNames[k], " ", std::to_string(value), " is out of range"}));
        }
    }
    return found.empty() ? "the record is refused" : found;
}

// Each conversion of the pattern that refuses the record, tried alone: "%Y: year before 1900
// (tm_year -2); %S: tm_sec 60 is out of range".
std::string ConversionsRefusingRecord(std::u16string_view pattern, const std::tm& time)
{
    std::string found;
    for (const std::u16string& conversion : ConversionsOf(pattern)) {
        if (Probe(conversion.c_str(), &time) == EINVAL) {
            AppendReason(found, Words({ToUtf8(conversion), ": ", FieldsOutOfRange(conversion, time)}));
        }
    }
    return found.empty() ? "the record is refused as a whole" : found;
}

std::string ExplainInvalid(const char16_t* pattern, const std::tm* time, std::uint64_t capacity)
{
    if (capacity == 0) {
        return "capacity 0 leaves no room for the terminator";
    }
    if (capacity > kMaxFormatCapacity) {
        return Words(
            {"capacity ", std::to_string(capacity), " is above ", std::to_string(kMaxFormatCapacity)});
    }
    if (pattern == nullptr) {
        return "no pattern";
    }
    if (Probe(pattern, &kAcceptedRecord) == EINVAL) {
        return UnknownConversions(pattern);
    }
    if (time == nullptr) {
        return "no record";
    }
    return ConversionsRefusingRecord(pattern, *time);
}

// How many characters the text needs, found with a buffer large enough; 0 when even that fails.
std::size_t NeededLength(const char16_t* pattern, const std::tm* time)
{
    static char16_t buffer[kProbeCapacity];
    const int saved = errno;
    const std::size_t length = FormatTimeFields(buffer, kProbeCapacity, pattern, time);
    errno = saved;
    return length;
}

std::string ExplainIllegal(const char16_t* pattern)
{
    for (const char16_t* c = pattern; *c != u'\0'; ++c) {
        const char16_t alone[] = {*c, u'\0'};
        if (Probe(alone, &kAcceptedRecord) == EILSEQ) {
            return Words({"pattern character ", CharacterName(*c), " is outside the engine's range"});
        }
    }
    return "a pattern character is outside the engine's range";
}

}  // namespace

std::string ExplainRefusal(const char16_t* pattern, const std::tm* time, std::uint64_t capacity, int error)
{
    const int saved = errno;
    std::string reason;
    switch (error) {
    case 0: break;
    case EINVAL: reason = ExplainInvalid(pattern, time, capacity); break;
    case EILSEQ: reason = ExplainIllegal(pattern); break;
    case ERANGE: {
        const std::size_t needed = NeededLength(pattern, time);
        reason =
            Words({needed != 0 ? Words({"the text is ", std::to_string(needed), " characters, more than"})
                               : std::string("the text is more than"),
                   " capacity ", std::to_string(capacity), " holds (", std::to_string(capacity - 1),
                   " characters and the terminator)"});
        break;
    }
    case ENOMEM: reason = "no memory for the engine's working area"; break;
    default: reason = Words({"errno ", std::to_string(error)}); break;
    }
    errno = saved;
    return reason;
}

std::u16string_view KnownConversions()
{
    static const std::u16string known = [] {
        std::u16string letters;
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            const char16_t alone[] = {u'%', c, u'\0'};
            if (Probe(alone, &kAcceptedRecord) == 0) {
                letters += c;
            }
        }
        return letters;
    }();
    return known;
}

}  // namespace quorvane

/*
 * Finds out why an engine call failed by calling the engine again with parts of the call replaced
 * by ones it accepts, and puts the findings into words. ExplainRefusal chooses the search by
 * errno; for EINVAL it narrows down from the arguments to the pattern, its conversions and the
 * record's fields. The findings stay plain data until RefusalText or SharedRefusalText words them.
 * The probes go through CallWatched and so restart the report count: read the count of the failed
 * call before asking for its reasons.
 */
#include "explorer/explain/refusal_reason.h"

#include <algorithm>
#include <cerrno>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/conversion_syntax.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/watched_call.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/hex_text.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

using Reason = Refusal::Reason;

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

constexpr std::size_t kProbeCapacity = 4096;

// One engine call into a buffer of its own, watched.
Watched<std::size_t> Probe(const char16_t* pattern, const std::tm* time)
{
    // The text written here is not read back; the callers use the length and errno.
    static char16_t buffer[kProbeCapacity];
    return CallWatched([&] { return FormatTimeFields(buffer, kProbeCapacity, pattern, time); });
}

int ProbeError(const char16_t* pattern, const std::tm* time)
{
    return Probe(pattern, time).error;
}

struct WrittenConversion {
    std::u16string text;  // "%Y", "%#d", or a lone "%" or "%#" at the pattern's end
    bool complete;        // its character is there
};

// The conversions of a pattern, as the engine's walker reads them, once each, in order.
std::vector<WrittenConversion> ConversionsOf(std::u16string_view pattern)
{
    std::vector<WrittenConversion> found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != char16_t(internal::kConversionMark)) {
            continue;
        }
        const internal::ConversionSpelling<char16_t> spelling = internal::ReadConversion(pattern, i);
        const std::u16string_view written = pattern.substr(i, spelling.length);
        // A repeated conversion would only repeat its reasons: "%Y-%m-%Y" gives "%Y" and "%m".
        if (std::none_of(found.begin(), found.end(),
                         [&](const WrittenConversion& c) { return c.text == written; })) {
            found.push_back({std::u16string(written), spelling.complete});
        }
        // Leaves `i` on the conversion's last character, and the loop steps past it. Otherwise the
        // second mark of "%%Y" would be taken for the start of "%Y".
        i += spelling.length - 1;
    }
    return found;
}

// The conversions of the pattern that the engine does not know, each tried alone.
void UnknownConversions(std::u16string_view pattern, std::vector<Refusal>& found)
{
    for (WrittenConversion& conversion : ConversionsOf(pattern)) {
        // The record is one that known conversions take, so EINVAL here is about the conversion
        // and not about a field.
        if (ProbeError(conversion.text.c_str(), &kAcceptedRecord) != EINVAL) {
            continue;
        }
        found.push_back(
            {.reason = conversion.complete ? Reason::notAConversion : Reason::endsWithoutConversion,
             .conversion = std::move(conversion.text)});
    }
    // The whole pattern was refused although its conversions pass one by one. `found` must come in
    // empty for this test to mean that.
    if (found.empty()) {
        found.push_back({.reason = Reason::patternRefused});
    }
}

// Why the conversion refuses the record: the fields it refuses, each put alone into a record that
// every conversion takes.
void FieldsOutOfRange(const std::u16string& conversion, const std::tm& time, std::vector<Refusal>& found)
{
    // The list may already hold the reasons of earlier conversions, so the fallback below compares
    // sizes instead of asking whether it is empty.
    const std::size_t before = found.size();
    for (std::size_t k = 0; k < kTimeFields.size(); ++k) {
        const auto member = kTimeFields[k].member;
        std::tm probe = kAcceptedRecord;
        // One field of the real record among accepted ones: for "%d" with tm_mday 40, only the
        // probe that carries the 40 is refused. A refusal that takes two fields together is not
        // found this way and ends as recordRefused.
        probe.*member = time.*member;
        if (ProbeError(conversion.c_str(), &probe) != EINVAL) {
            continue;
        }
        const int value = time.*member;
        // tm_year counts from 1900, so -1 is 1899. A year refused for being too large keeps the
        // general wording.
        const bool year = member == &std::tm::tm_year && value < 0;
        found.push_back({.reason = year ? Reason::yearBefore1900 : Reason::fieldOutOfRange,
                         .conversion = conversion,
                         .field = k,
                         .number = value});
    }
    if (found.size() == before) {
        found.push_back({.reason = Reason::recordRefused, .conversion = conversion});
    }
}

// Each conversion of the pattern that refuses the record, tried alone.
void ConversionsRefusingRecord(std::u16string_view pattern, const std::tm& time, std::vector<Refusal>& found)
{
    for (const WrittenConversion& conversion : ConversionsOf(pattern)) {
        // Conversions that take the record as it stands are passed over, so a bad hour is not
        // blamed on a "%Y" beside it.
        if (ProbeError(conversion.text.c_str(), &time) == EINVAL) {
            FieldsOutOfRange(conversion.text, time, found);
        }
    }
    if (found.empty()) {
        found.push_back({.reason = Reason::recordRefusedAsWhole});
    }
}

// The order of the tests matters. Each branch relies on the ones before it: the pattern is known
// not to be null when it is probed, and the record when it is dereferenced. The pattern is tried
// with the accepted record before the real one is looked at, so a bad pattern is named even when
// the record is null. Only the first cause is reported: capacity 0 with a null pattern gives
// noRoom alone.
void ExplainInvalid(const char16_t* pattern, const std::tm* time, std::uint64_t capacity,
                    std::vector<Refusal>& found)
{
    if (capacity == 0) {
        found.push_back({.reason = Reason::noRoom});
    } else if (capacity > kMaxFormatCapacity) {
        found.push_back({.reason = Reason::capacityAbove, .capacity = capacity});
    } else if (pattern == nullptr) {
        found.push_back({.reason = Reason::noPattern});
    } else if (ProbeError(pattern, &kAcceptedRecord) == EINVAL) {
        UnknownConversions(pattern, found);
    } else if (time == nullptr) {
        found.push_back({.reason = Reason::noRecord});
    } else {
        ConversionsRefusingRecord(pattern, *time, found);
    }
}

// The pattern is read at once and must not be null. Its UTF-16 units are tried one at a time, so a
// surrogate pair is met as two halves, and the search stops at the first unit refused with EILSEQ.
// A lone '%' fails differently and is passed over.
void ExplainIllegal(const char16_t* pattern, std::vector<Refusal>& found)
{
    for (const char16_t* c = pattern; *c != u'\0'; ++c) {
        const char16_t alone[] = {*c, u'\0'};
        if (ProbeError(alone, &kAcceptedRecord) == EILSEQ) {
            found.push_back({.reason = Reason::characterOutside, .number = *c});
            return;
        }
    }
    found.push_back({.reason = Reason::characterUnknown});
}

// The reasons that follow their conversion's name: "%Y: ...".
bool FollowsConversion(Reason reason) noexcept
{
    // notAConversion and endsWithoutConversion carry a conversion too, but name it inside their
    // own sentence, so a heading would say it twice.
    return reason == Reason::fieldOutOfRange || reason == Reason::yearBefore1900 ||
           reason == Reason::recordRefused;
}

// Writes the reason without its conversion's heading, which RefusalText puts before it where one
// is due.
void AppendReason(std::string& out, const Refusal& refusal)
{
    switch (refusal.reason) {
    case Reason::noRoom: out += "capacity 0 leaves no room for the terminator"; return;
    case Reason::capacityAbove:
        out += "capacity ";
        AppendInteger(out, refusal.capacity);
        out += " is above the engine's largest, ";
        AppendInteger(out, kMaxFormatCapacity);
        return;
    case Reason::noBuffer:
        out += "no buffer of capacity ";
        AppendInteger(out, refusal.capacity);
        out += " could be had";
        return;
    case Reason::noPattern: out += "no pattern"; return;
    case Reason::notAConversion:
        out += internal::ToUtf8(refusal.conversion);
        out += " is not a conversion";
        return;
    case Reason::endsWithoutConversion:
        out += '\'';
        out += internal::ToUtf8(refusal.conversion);
        out += "' ends the pattern without a conversion";
        return;
    case Reason::patternRefused: out += "the pattern is refused as a whole"; return;
    case Reason::noRecord: out += "no record"; return;
    case Reason::fieldOutOfRange:
        out += kTimeFields[refusal.field].name;
        out += ' ';
        AppendInteger(out, refusal.number);
        out += " is out of range";
        return;
    case Reason::yearBefore1900:
        out += "year before 1900 (tm_year ";
        AppendInteger(out, refusal.number);
        out += ')';
        return;
    case Reason::recordRefused: out += "the record is refused"; return;
    case Reason::recordRefusedAsWhole: out += "the record is refused as a whole"; return;
    case Reason::characterOutside:
        out += "pattern character U+";
        // The number is a single UTF-16 unit, so four digits hold it.
        AppendHex(out, static_cast<std::uint32_t>(refusal.number), 4, internal::kUpperHexDigits);
        out += " is outside the engine's range";
        return;
    case Reason::characterUnknown: out += "a pattern character is outside the engine's range"; return;
    case Reason::textTooLong:
        out += "the text is ";
        // Zero means that the length could not be found. With a length of 10 and capacity 5 the
        // words are "the text is 10 characters, more than capacity 5 holds (4 characters and the
        // terminator)".
        if (refusal.number != 0) {
            AppendInteger(out, refusal.number);
            out += " characters, more than";
        } else {
            out += "more than";
        }
        out += " capacity ";
        AppendInteger(out, refusal.capacity);
        out += " holds (";
        AppendInteger(out, refusal.capacity - 1);
        out += " characters and the terminator)";
        return;
    case Reason::noMemory: out += "no memory for the engine's working area"; return;
    case Reason::otherErrno: out += ErrnoName(static_cast<int>(refusal.number)); return;
    }
}

// The refusals begin with the conversion's name followed by their reasons.
bool BeginsWith(const std::vector<Refusal>& refusals, std::u16string_view conversion)
{
    // The kind of reason is tested as well as the name, because RefusalText writes a heading for
    // these kinds alone.
    return !refusals.empty() && FollowsConversion(refusals.front().reason) &&
           refusals.front().conversion == conversion;
}

// The refusals headed by their conversion: "%Y: ...".
std::string Headed(std::u16string_view conversion, const std::vector<Refusal>& refusals)
{
    // RefusalText has already written the heading here; adding another would give "%Y: %Y: ...".
    if (BeginsWith(refusals, conversion)) {
        return RefusalText(refusals);
    }
    std::string text = internal::ToUtf8(conversion);
    text += ": ";
    text += RefusalText(refusals);
    return text;
}

// The same reasons, each of the plain conversion in one list and of the alternate one in the other.
bool SameReasons(std::u16string_view plain, const std::vector<Refusal>& plainRefusals,
                 std::u16string_view alternate, const std::vector<Refusal>& alternateRefusals)
{
    if (plainRefusals.size() != alternateRefusals.size()) {
        return false;
    }
    for (std::size_t i = 0; i < plainRefusals.size(); ++i) {
        // Copies, since the conversions are cleared before comparing. Once they are gone, "%d" and
        // "%#d" refused for the same tm_mday are equal. The order of the reasons counts too.
        Refusal a = plainRefusals[i];
        Refusal b = alternateRefusals[i];
        if (a.conversion != plain || b.conversion != alternate) {
            return false;
        }
        a.conversion.clear();
        b.conversion.clear();
        if (a != b) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<Refusal> ExplainRefusal(const char16_t* pattern, const std::tm* time, std::uint64_t capacity,
                                    int error)
{
    // The probes overwrite errno, so the caller's value is put back at the end and asking for
    // reasons does not change it.
    const int saved = errno;
    std::vector<Refusal> found;
    switch (error) {
    case 0: break;
    case EINVAL: ExplainInvalid(pattern, time, capacity, found); break;
    case EILSEQ: ExplainIllegal(pattern, found); break;
    case ERANGE: {
        // How many characters the text needs, found with a buffer large enough; 0 when even that fails.
        const auto needed = static_cast<std::int64_t>(Probe(pattern, time).result);
        found.push_back({.reason = Reason::textTooLong, .number = needed, .capacity = capacity});
        break;
    }
    case ENOMEM: found.push_back({.reason = Reason::noMemory}); break;
    default: found.push_back({.reason = Reason::otherErrno, .number = error}); break;
    }
    errno = saved;
    return found;
}

std::vector<Refusal> ExplainRouteRefusal(const CValueRoute& route, int error)
{
    std::tm record{};
    // On any other path Format answers without the engine, so there is no engine refusal to
    // explain. On the engine path this call also fills the record used below.
    if (error == 0 || FormatPathOf(route.Formatted(), record) != FormatPath::engine) {
        return {};
    }
    // The working pattern and the record are those of the route, so on the zero path the reasons
    // speak of the substitute date. The temporary pattern lives until the call returns, and the
    // refusals hold their own copies of its conversions.
    return ExplainRefusal(route.WorkingPattern().c_str(), &record, kFormatBufferLength, error);
}

std::string RouteRefusalText(const CAutomationDate& value, std::u16string_view pattern, bool direct,
                             int error)
{
    // Works the route out again but does not run it; the errno must come from an earlier run with
    // the same value, pattern and route.
    return RefusalText(ExplainRouteRefusal(CValueRoute(value, pattern, direct), error));
}

std::string RefusalText(const std::vector<Refusal>& refusals)
{
    std::string text;
    const Refusal* previous = nullptr;
    for (const Refusal& refusal : refusals) {
        if (previous != nullptr) {
            text += "; ";
        }
        // The heading is written once for a run of reasons of the same conversion: two bad fields
        // of "%c" give "%c: " and then both reasons. Another conversion, or a reason without a
        // heading in between, makes it appear again.
        if (FollowsConversion(refusal.reason) &&
            (previous == nullptr || !FollowsConversion(previous->reason) ||
             previous->conversion != refusal.conversion)) {
            text += internal::ToUtf8(refusal.conversion);
            text += ": ";
        }
        AppendReason(text, refusal);
        previous = &refusal;
    }
    return text;
}

std::string SharedRefusalText(std::u16string_view plain, const std::vector<Refusal>& plainRefusals,
                              std::u16string_view alternate, const std::vector<Refusal>& alternateRefusals)
{
    std::string plainText = RefusalText(plainRefusals);
    // One text is enough when the alternate spelling is accepted, or when both read alike, as with
    // capacity 0, whose words name no conversion. If neither was refused the text is empty.
    if (alternateRefusals.empty() || plainText == RefusalText(alternateRefusals)) {
        return plainText;
    }
    // Only the '#' spelling failed, so its name must stand in front, or the reason would seem to
    // be about both.
    if (plainRefusals.empty()) {
        return Headed(alternate, alternateRefusals);
    }
    // The alternate's text already starts with its own heading, so putting the plain name before
    // it gives "%d and %#d: ..." with the shared reasons said once.
    if (BeginsWith(plainRefusals, plain) && SameReasons(plain, plainRefusals, alternate, alternateRefusals)) {
        return internal::ToUtf8(plain) + " and " + RefusalText(alternateRefusals);
    }
    // The reasons differ, so both spellings get their own heading and list.
    return Headed(plain, plainRefusals) + "; " + Headed(alternate, alternateRefusals);
}

std::u16string_view KnownConversions()
{
    // Probed at the first call and then kept for the rest of the program, so the returned view
    // stays valid.
    static const std::u16string known = [] {
        std::u16string letters;
        // The printable ASCII characters without the space. '#' makes the unfinished "%#", while
        // '%' makes "%%" and is tried like a letter.
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            const char16_t alone[] = {u'%', c, u'\0'};
            // Any failure keeps the character out, not just EINVAL.
            if (ProbeError(alone, &kAcceptedRecord) == 0) {
                letters += c;
            }
        }
        return letters;
    }();
    return known;
}

}  // namespace quorvane

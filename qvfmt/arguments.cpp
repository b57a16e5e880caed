#include "qvfmt/arguments.h"

#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/shown_text.h"
#include "explorer/vocabulary/status_names.h"

namespace quorvane {

namespace {

// The argument as ASCII text, or nothing when it holds other characters (no number does).
std::optional<std::string> AsAscii(std::u16string_view argument)
{
    std::string text;
    for (char16_t unit : argument) {
        if (unit > 0x7F) {
            return std::nullopt;
        }
        text += static_cast<char>(unit);
    }
    return text;
}

// A whole decimal integer of the type's range; only '-' as a sign.
template <class Integer>
bool ParseInteger(std::string_view text, Integer& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && text[0] != '+' && error == std::errc() && end == text.data() + text.size();
}

// "S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST": nine signed 32-bit integers. A field written as an integer
// that an int cannot hold is named in `outside` ("YEAR 2147483648").
bool ParseTimeFields(std::string_view text, std::tm& time, std::string& outside)
{
    static constexpr std::string_view kNames[] = {"S",    "M",    "H",    "MDAY", "MON",
                                                  "YEAR", "WDAY", "YDAY", "ISDST"};
    int* fields[] = {&time.tm_sec,  &time.tm_min,  &time.tm_hour, &time.tm_mday, &time.tm_mon,
                     &time.tm_year, &time.tm_wday, &time.tm_yday, &time.tm_isdst};
    std::string_view parts[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        std::size_t comma = text.find(',');
        bool last = i + 1 == std::size(fields);
        if (last != (comma == std::string_view::npos)) {
            return false;
        }
        parts[i] = text.substr(0, comma);
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (!ParseInteger(parts[i], *fields[i])) {
            std::string_view digits = parts[i].starts_with('-') ? parts[i].substr(1) : parts[i];
            bool integer =
                !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (integer) {
                outside = std::string(kNames[i]) + " " + std::string(parts[i]);
            }
            return false;
        }
    }
    return true;
}

// "YYYY-MM-DD HH:MM:SS": six unsigned decimal fields of any width that an int holds.
bool ParseDateFields(std::string_view text, std::array<int, 6>& date)
{
    static constexpr char kSeparators[] = {'-', '-', ' ', ':', ':', '\0'};
    for (std::size_t i = 0; i < date.size(); ++i) {
        std::size_t end = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (end == 0 || !ParseInteger(text.substr(0, end), date[i])) {
            return false;
        }
        text.remove_prefix(end);
        if (kSeparators[i] == '\0') {
            return text.empty();
        }
        if (text.empty() || text[0] != kSeparators[i]) {
            return false;
        }
        text.remove_prefix(1);
    }
    return false;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::u16string>& arguments, CommandLine& command,
                      std::string& message)
{
    command = CommandLine{};
    bool days = false, date = false, status = false, direct = false, trace = false;
    bool tm = false, capacity = false, batch = false, help = false, version = false;
    bool optionsEnded = false;
    auto fail = [&message](std::string text) {
        message = std::move(text);
        return false;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "-h" is the short form of "--help"; every other argument that does not begin with "--"
        // is a pattern.
        const std::u16string_view argument =
            !optionsEnded && arguments[i] == u"-h" ? std::u16string_view(u"--help") : arguments[i];
        if (optionsEnded || !argument.starts_with(u"--")) {
            command.patterns.emplace_back(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }

        // "--name=value" is "--name" "value", as GNU programs take it.
        std::u16string_view name = argument;
        std::optional<std::u16string_view> attached;
        if (std::size_t equals = argument.find(u'='); equals != std::u16string_view::npos) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
        }
        bool* seen = nullptr;
        bool takesValue = true;
        if (name == u"--days") {
            seen = &days;
        } else if (name == u"--date") {
            seen = &date;
        } else if (name == u"--status") {
            seen = &status;
        } else if (name == u"--tm") {
            seen = &tm;
        } else if (name == u"--capacity") {
            seen = &capacity;
        } else {
            takesValue = false;
            if (name == u"--direct") {
                seen = &direct;
            } else if (name == u"--trace") {
                seen = &trace;
            } else if (name == u"--batch") {
                seen = &batch;
            } else if (name == u"--help") {
                seen = &help;
            } else if (name == u"--version") {
                seen = &version;
            } else {
                return fail("unknown option " + QuotedText(argument));
            }
        }
        if (*seen) {
            return fail("option " + QuotedText(name) + " given twice");
        }
        *seen = true;
        if (!takesValue) {
            if (attached) {
                return fail("option " + QuotedText(name) + " takes no value");
            }
            continue;
        }
        if (!attached && i + 1 == arguments.size()) {
            return fail("option " + QuotedText(name) + " needs a value");
        }
        const std::u16string_view value = attached ? *attached : std::u16string_view(arguments[++i]);
        std::optional<std::string> text = AsAscii(value);
        bool parsed = text.has_value();
        std::string_view expected;
        std::string outside;  // a --tm field that an int cannot hold
        if (name == u"--days") {
            std::optional<double> count = parsed ? ParseDayCount(*text) : std::nullopt;
            parsed = count.has_value();
            command.value.source = ValueRequest::Source::days;
            command.value.days = count.value_or(0.0);
            expected = "a decimal day count, \"nan\", \"inf\", \"-inf\" or \"-0\"";
        } else if (name == u"--date") {
            parsed = parsed && ParseDateFields(*text, command.value.date);
            command.value.source = ValueRequest::Source::date;
            expected = "a date as \"YYYY-MM-DD HH:MM:SS\"";
        } else if (name == u"--status") {
            command.value.status = parsed ? FindStatus(*text) : std::nullopt;
            parsed = command.value.status.has_value();
            expected = "valid, invalid or null";
        } else if (name == u"--tm") {
            parsed = parsed && ParseTimeFields(*text, command.time, outside);
            expected = "nine integers S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST";
        } else {
            parsed = parsed && ParseInteger(*text, command.capacity) && command.capacity <= kLargestCapacity;
            expected = "a number from 0 to 4294967295";
        }
        if (!parsed && !outside.empty()) {
            return fail("bad value " + QuotedText(value) + " for " + ToUtf8(name) + ": " + outside +
                        " is outside an int (-2147483648 to 2147483647)");
        }
        if (!parsed) {
            return fail("bad value " + QuotedText(value) + " for " + ToUtf8(name) + ": expected " +
                        std::string(expected));
        }
    }

    if (help) {
        command.mode = CommandLine::Mode::help;
        return true;
    }
    if (version) {
        command.mode = CommandLine::Mode::version;
        return true;
    }
    if (batch) {
        if (days || date || status || direct || trace || tm || capacity || !command.patterns.empty()) {
            return fail("'--batch' takes no other argument");
        }
        command.mode = CommandLine::Mode::batch;
        return true;
    }
    if (tm) {
        if (days || date || status || direct || trace) {
            return fail(
                "'--tm' cannot be combined with '--days', '--date', '--status', '--direct' or '--trace'");
        }
        command.mode = CommandLine::Mode::engine;
    } else {
        if (capacity) {
            return fail("'--capacity' belongs to '--tm'");
        }
        if (days && date) {
            return fail("'--days' and '--date' exclude each other");
        }
        command.mode = CommandLine::Mode::value;
        command.value.direct = direct;
        command.trace = trace;
    }
    if (command.patterns.empty()) {
        return fail("no PATTERN given");
    }
    return true;
}

}  // namespace quorvane

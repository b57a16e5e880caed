#include "qvfmt/arguments.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/shown_text.h"
#include "explorer/vocabulary/status_names.h"
#include "explorer/vocabulary/time_fields.h"
#include "qvfmt/option_table.h"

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

// kTimeFieldPlaceholders: nine signed 32-bit integers in kTimeFields' order. A field written as
// an integer that an int cannot hold is named in `outside` ("YEAR 2147483648").
bool ParseTimeFields(std::string_view text, std::tm& time, std::string& outside)
{
    std::string_view parts[kTimeFields.size()];
    for (std::size_t i = 0; i < kTimeFields.size(); ++i) {
        std::size_t comma = text.find(',');
        bool last = i + 1 == kTimeFields.size();
        if (last != (comma == std::string_view::npos)) {
            return false;
        }
        parts[i] = text.substr(0, comma);
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    for (std::size_t i = 0; i < kTimeFields.size(); ++i) {
        if (!ParseInteger(parts[i], time.*kTimeFields[i].member)) {
            std::string_view digits = parts[i].starts_with('-') ? parts[i].substr(1) : parts[i];
            bool integer =
                !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (integer) {
                outside = std::string(kTimeFields[i].placeholder) + " " + std::string(parts[i]);
            }
            return false;
        }
    }
    return true;
}

// Reads an option's value into the command; false when the text is not one (or not ASCII, which
// no value is). A --tm field that an int cannot hold is named in `outside`.
bool ReadValue(OptionSetting sets, const std::optional<std::string>& text, CommandLine& command,
               std::string& outside)
{
    switch (sets) {
    case OptionSetting::days: {
        std::optional<double> count = text ? ParseDayCount(*text) : std::nullopt;
        command.value.source = ValueRequest::Source::days;
        command.value.days = count.value_or(0.0);
        return count.has_value();
    }
    case OptionSetting::date:
        command.value.source = ValueRequest::Source::date;
        return text && ReadCivilText(*text, command.value.date);
    case OptionSetting::status:
        command.value.status = text ? FindStatus(*text) : std::nullopt;
        return command.value.status.has_value();
    case OptionSetting::time: return text && ParseTimeFields(*text, command.time, outside);
    case OptionSetting::capacity:
        return text && ParseInteger(*text, command.capacity) && command.capacity <= kLargestCapacity;
    case OptionSetting::file:  // read as it stands, not as ASCII (ParseCommandLine)
    case OptionSetting::mode:
    case OptionSetting::direct:
    case OptionSetting::trace:
    case OptionSetting::parse: break;
    }
    return false;
}

// What a bad value of the option should have been, as its message says.
std::string ExpectedValue(OptionSetting sets)
{
    switch (sets) {
    case OptionSetting::days: return "a decimal day count, \"nan\", \"inf\", \"-inf\" or \"-0\"";
    case OptionSetting::date:
        return "a date as \"YYYY-MM-DD HH:MM:SS\", \"YYYY-MM-DDTHH:MM:SS\" or \"YYYY-MM-DD\"";
    case OptionSetting::status: return "valid, invalid or null";
    case OptionSetting::time: return "nine integers " + std::string(kTimeFieldPlaceholders);
    case OptionSetting::capacity: return "a number from 0 to 4294967295";
    case OptionSetting::file: return "a file's name, or - for standard input";
    case OptionSetting::mode:
    case OptionSetting::direct:
    case OptionSetting::trace:
    case OptionSetting::parse: break;
    }
    return {};
}

std::string Quoted(std::string_view name)
{
    std::string quoted(1, '\'');
    quoted += name;
    quoted += '\'';
    return quoted;
}

// The options that belong to neither the mode nor select one: "'A', 'B' or 'C'".
std::string ForeignOptions(CommandLine::Mode mode)
{
    std::vector<std::string_view> names;
    for (const Option& option : Options()) {
        if (!option.selects && (option.modes & ModeBit(mode)) == 0) {
            names.push_back(option.name);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        list += Quoted(names[i]);
    }
    return list;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::u16string>& arguments, CommandLine& command,
                      std::string& message)
{
    command = CommandLine{};
    const std::span<const Option> options = Options();
    std::vector<bool> given(options.size(), false);
    auto isGiven = [&](std::string_view name) {
        auto found = std::find_if(options.begin(), options.end(),
                                  [name](const Option& option) { return option.name == name; });
        return found != options.end() && given[static_cast<std::size_t>(found - options.begin())];
    };
    bool optionsEnded = false;
    auto fail = [&message](std::string text) {
        message = std::move(text);
        return false;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A short form ("-h") stands for its option; every other argument that does not begin
        // with "--" is a pattern.
        const Option* shortForm = optionsEnded ? nullptr : FindShortOption(arguments[i]);
        std::u16string shortName;
        if (shortForm != nullptr) {
            shortName.assign(shortForm->name.begin(), shortForm->name.end());
        }
        const std::u16string_view argument =
            shortForm != nullptr ? std::u16string_view(shortName) : arguments[i];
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
        const Option* option = FindOption(name);
        if (option == nullptr) {
            return fail("unknown option " + QuotedText(argument));
        }
        std::vector<bool>::reference seen = given[static_cast<std::size_t>(option - options.data())];
        if (seen) {
            return fail("option " + QuotedText(name) + " given twice");
        }
        seen = true;
        if (option->argument.empty()) {
            if (attached) {
                return fail("option " + QuotedText(name) + " takes no value");
            }
            if (option->sets == OptionSetting::direct) {
                command.value.direct = true;
            } else if (option->sets == OptionSetting::trace) {
                command.trace = true;
            }
            continue;
        }
        if (!attached && i + 1 == arguments.size()) {
            return fail("option " + QuotedText(name) + " needs a value");
        }
        const std::u16string_view value = attached ? *attached : std::u16string_view(arguments[++i]);
        if (option->sets == OptionSetting::parse) {
            // Any text: what it is read by decides whether it matches.
            command.text = value;
            continue;
        }
        std::string outside;
        // A file's name is any text but the empty one.
        const bool read = option->sets == OptionSetting::file
                              ? !(command.file = value).empty()
                              : ReadValue(option->sets, AsAscii(value), command, outside);
        if (!read) {
            if (!outside.empty()) {
                return fail("bad value " + QuotedText(value) + " for " + internal::ToUtf8(name) + ": " +
                            outside + " is outside an int (-2147483648 to 2147483647)");
            }
            return fail("bad value " + QuotedText(value) + " for " + internal::ToUtf8(name) + ": expected " +
                        ExpectedValue(option->sets));
        }
    }

    // The mode: the first of those selected, else the value mode.
    auto givenSelector = [&](CommandLine::Mode mode) {
        const Option* selecting = ModeSelector(mode);
        return selecting != nullptr && given[static_cast<std::size_t>(selecting - options.data())];
    };
    command.mode =
        *std::find_if(std::begin(kModesByPrecedence), std::end(kModesByPrecedence) - 1, givenSelector);
    // --help and --version read nothing else of the command line.
    if (command.mode == CommandLine::Mode::help || command.mode == CommandLine::Mode::version) {
        return true;
    }
    const Option* selector = ModeSelector(command.mode);
    const bool patterns = TakesPatterns(command.mode);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        if (!given[i] || &option == selector || (option.modes & ModeBit(command.mode)) != 0) {
            continue;
        }
        if (!patterns) {
            return fail(Quoted(selector->name) + " takes no other argument");
        }
        if (selector != nullptr && option.selects) {
            return fail(Quoted(selector->name) + " and " + Quoted(option.name) + " exclude each other");
        }
        if (selector != nullptr) {
            return fail(Quoted(selector->name) + " cannot be combined with " + ForeignOptions(command.mode));
        }
        // Every mode but the value mode has a selector, so an option outside the value mode has one.
        const Option* owner = OwnSelector(option);
        return fail(Quoted(option.name) + " belongs to " + Quoted(owner != nullptr ? owner->name : "qvfmt"));
    }
    if (!patterns) {
        if (!command.patterns.empty()) {
            return fail(Quoted(selector->name) + " takes no other argument");
        }
        return true;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (given[i] && isGiven(options[i].excludes)) {
            return fail(Quoted(options[i].excludes) + " and " + Quoted(options[i].name) +
                        " exclude each other");
        }
    }
    if (command.patterns.empty()) {
        return fail("no PATTERN given");
    }
    return true;
}

}  // namespace quorvane

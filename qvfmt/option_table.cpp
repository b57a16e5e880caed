/*
 * Holds the option table as a compile-time constant and answers look-ups in it. WellFormed runs
 * over the table during compilation, so an entry that breaks its rules stops the build, and the
 * look-ups can lean on what it has proved. Two of them go from an argument's text to its entry;
 * the other two go from a mode, or from an option's mode bits, to the entry that selects the mode.
 * The pointers and the span refer to the one static table, so they stay valid for the whole run
 * and an address identifies an option.
 */
#include "qvfmt/option_table.h"

#include <algorithm>
#include <array>

#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

using Mode = CommandLine::Mode;

// The order matters beyond display: an entry that `excludes` another must come after it, as --date
// does after --days, and the look-ups return the first match. Fields left out take the defaults in
// Option, so an entry without `sets` counts as reading no value.
constexpr std::array kOptions = {
    Option{
        .name = "--days",
        .argument = "D",
        .sets = OptionSetting::days,
        .modes = ModeBit(Mode::value),
        .help = "an OLE Automation day count (days from 1899-12-30 00:00:00, the fraction being\n"
                "the time of day), in decimals, or \"-0\", \"nan\", \"inf\", \"-inf\"; status valid",
    },
    Option{
        .name = "--date",
        .argument = "\"YYYY-MM-DD HH:MM:SS\"",
        .sets = OptionSetting::date,
        .modes = ModeBit(Mode::value),
        .excludes = "--days",
        .help = "the value that SetFields makes of these fields; valid when they convert to a\n"
                "day count and back unchanged, else invalid (it starts from the zero value, so a\n"
                "refused date keeps day count 0 and the routine takes the zero path); also\n"
                "YYYY-MM-DD (midnight) and YYYY-MM-DDTHH:MM:SS",
    },
    Option{
        .name = "--status",
        .argument = "S",
        .usageArgument = "valid|invalid|null",
        .sets = OptionSetting::status,
        .modes = ModeBit(Mode::value),
        .help = "puts status valid, invalid or null on the value afterwards",
    },
    Option{
        .name = "--direct",
        .sets = OptionSetting::direct,
        .modes = ModeBit(Mode::value) | ModeBit(Mode::file),
        .help = "formats with CAutomationDate::Format instead of the routine FormatDateTime",
    },
    Option{
        .name = "--trace",
        .sets = OptionSetting::trace,
        .modes = ModeBit(Mode::value) | ModeBit(Mode::engine),
        .help = "prints the stages for each pattern: the value, the path taken (zero or direct),\n"
                "the working pattern and the substitute date on the zero path, the engine's\n"
                "result, errno and invalid-argument reports, why it refused, and the text; with\n"
                "--tm: the pattern, the record, the capacity, then the engine's stages and the text",
    },
    Option{
        .name = "--tm",
        .argument = kTimeFieldPlaceholders,
        .sets = OptionSetting::time,
        .modes = ModeBit(Mode::engine),
        .selects = true,
        .help = "calls FormatTimeFields on this tm record (tm_mon from 0, tm_year from 1900)",
        .manual = "Fields are never normalised: a field out of range for a conversion that reads it\n"
                  "is refused.",
    },
    Option{
        .name = "--capacity",
        .argument = "N",
        .sets = OptionSetting::capacity,
        .modes = ModeBit(Mode::engine),
        .help = "the buffer's capacity in characters, 0 to 4294967295 (default 256), handed to\n"
                "the engine as it stands",
        .manual = "The capacity counts the terminator.",
    },
    Option{
        .name = "--parse",
        .argument = "TEXT",
        .sets = OptionSetting::parse,
        .modes = ModeBit(Mode::parse),
        .selects = true,
        .help = "reads TEXT back by each PATTERN, the inverse of the engine: prints the tm fields\n"
                "it names (the others 0), and the day count and status of the value they make\n"
                "through SetFields when the pattern names a date",
        .manual = "A text that the pattern does not match is named on standard error with the place\n"
                  "where it stops matching marked in the text and in the pattern.",
    },
    Option{
        .name = "--file",
        .argument = "FILE",
        .sets = OptionSetting::file,
        .modes = ModeBit(Mode::file),
        .selects = true,
        .help = "reads one value a line from FILE (\"-\": standard input), a day count as --days takes\n"
                "it or a date as --date does, and writes a line for each: the text of each PATTERN,\n"
                "tab-separated",
        .manual = "A line may end in CR LF, and the first may begin with a byte-order mark. A line that\n"
                  "is not a value, or is longer than 4096 bytes, gets empty fields and a message on\n"
                  "standard error naming its number; so does a line whose date SetFields refuses or\n"
                  "whose call fails, with the fields the routine gives. The exit status is then 1, once\n"
                  "every line is answered.",
    },
    Option{
        .name = "--batch",
        .sets = OptionSetting::mode,
        .modes = ModeBit(Mode::batch),
        .selects = true,
        .help = "reads JSON Lines on standard input and writes one JSON object per line, in order",
        .manual = "A line with \"tm\" calls the engine; a line with \"days\" or \"date\" formats a value;\n"
                  "a line with \"parse\" reads its text back by its pattern, into its \"tm\" when given;\n"
                  "the line {\"report\": true} gives the report; any other line gives an \"error\" reply\n"
                  "whose message names the column, counted in bytes from 1, where the line went wrong\n"
                  "(for a key that does not belong to the kind of line, the column of that key).\n"
                  "qvfmt --help describes every key.",
    },
    Option{
        .name = "--help",
        .shortName = "-h",
        .sets = OptionSetting::mode,
        .modes = ModeBit(Mode::help),
        .selects = true,
        .help = "prints the usage and the description of every form on standard output",
    },
    Option{
        .name = "--version",
        .sets = OptionSetting::mode,
        .modes = ModeBit(Mode::version),
        .selects = true,
        .help = "prints the program's name and version",
    },
};

// An option reads a value exactly when it names one; one that selects a mode belongs to that
// mode alone; what an option excludes is an earlier option of its mode.
constexpr bool WellFormed()
{
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const Option& option = kOptions[i];
        // A new OptionSetting that reads no value has to be added to this list, or its entry,
        // having no argument, fails the check below.
        bool reads = option.sets != OptionSetting::mode && option.sets != OptionSetting::direct &&
                     option.sets != OptionSetting::trace;
        // The first test fails both ways: a value read without an argument name, and an argument
        // name where none is read. modes & (modes - 1) clears the lowest set bit, so it is 0 for a
        // single mode and not for two: 6 & 5 = 4. It is also 0 for no mode at all, hence the
        // separate test.
        if (reads == option.argument.empty() || option.modes == 0 ||
            (option.selects && (option.modes & (option.modes - 1)) != 0)) {
            return false;
        }
        // Only the entries before this one are searched, and the mode sets must be equal: for
        // --date, at index 1, that leaves --days, which has the same single mode.
        if (!option.excludes.empty() &&
            std::none_of(kOptions.begin(), kOptions.begin() + i, [&option](const Option& earlier) {
                return earlier.name == option.excludes && earlier.modes == option.modes;
            })) {
            return false;
        }
    }
    return true;
}
static_assert(WellFormed());

// Lengths count too, since both ends are given: "--day" and "--days=1" do not spell "--days". The
// cast is enough because the table's names are ASCII, whose characters have the same values in
// UTF-16.
bool Spells(std::string_view ascii, std::u16string_view text)
{
    return std::equal(ascii.begin(), ascii.end(), text.begin(), text.end(),
                      [](char a, char16_t t) { return static_cast<char16_t>(a) == t; });
}

}  // namespace

std::span<const Option> Options()
{
    return kOptions;
}

const Option* FindOption(std::u16string_view name)
{
    auto found = std::find_if(kOptions.begin(), kOptions.end(),
                              [name](const Option& option) { return Spells(option.name, name); });
    return found == kOptions.end() ? nullptr : &*found;
}

const Option* FindShortOption(std::u16string_view shortName)
{
    auto found = std::find_if(kOptions.begin(), kOptions.end(), [shortName](const Option& option) {
        // Only --help has a short name. Without the first test an empty argument would spell the
        // empty short name of --days and find that option.
        return !option.shortName.empty() && Spells(option.shortName, shortName);
    });
    return found == kOptions.end() ? nullptr : &*found;
}

const Option* ModeSelector(CommandLine::Mode mode)
{
    // Equality is enough, as WellFormed allows a selector a single mode bit. No selecting entry
    // has the value bit, so that mode finds nothing and gives nullptr.
    auto found = std::find_if(kOptions.begin(), kOptions.end(), [mode](const Option& option) {
        return option.selects && option.modes == ModeBit(mode);
    });
    return found == kOptions.end() ? nullptr : &*found;
}

const Option* OwnSelector(const Option& option)
{
    // The first match in precedence order decides: --trace belongs to value and engine, engine
    // comes first, and the answer is --tm; --direct gives --file in the same way. For --days only
    // the value mode matches, and ModeSelector returns nullptr.
    for (CommandLine::Mode mode : kModesByPrecedence) {
        if ((option.modes & ModeBit(mode)) != 0) {
            return ModeSelector(mode);
        }
    }
    // Reached only by an option without modes, which WellFormed keeps out of the table.
    return nullptr;
}

}  // namespace quorvane

/*
 * Builds the usage lines and the help text, taking options from the option table and conversions
 * from the conversion guide. UsageLines makes one line per set of modes and asks UsageOfMode for
 * each mode's part; the markup passed in decides how names and values are dressed. MakeHelpText
 * starts with the plain usage text and sets the generated lists between paragraphs of fixed prose.
 * Both finished texts are built at the first request and kept, so callers get views of the same
 * strings.
 */
#include "qvfmt/usage.h"

#include <array>

#include "explorer/vocabulary/conversion_guide.h"
#include "qvfmt/option_table.h"

namespace quorvane {

namespace {

using Mode = CommandLine::Mode;

// The forms, one usage line each, as sets of modes: --help and --version share theirs.
constexpr std::array<unsigned, 6> kUsageLines = {
    ModeBit(Mode::value), ModeBit(Mode::engine), ModeBit(Mode::parse),
    ModeBit(Mode::file),  ModeBit(Mode::batch),  ModeBit(Mode::help) | ModeBit(Mode::version)};

// The markup that changes nothing. It returns a new string, as a markup that adds characters
// around the text would have to.
std::string AsItStands(std::string_view text)
{
    return std::string(text);
}

constexpr UsageMarkup kPlain{AsItStands, AsItStands};

// "--days D", as the usage lines show it.
std::string UsageItem(const Option& option, const UsageMarkup& markup)
{
    std::string item = markup.name(option.name);
    if (!option.argument.empty()) {
        item += ' ';
        // A usage line may show a shorter form of the argument than the option list, which shows
        // `argument` itself.
        item += markup.value(option.usageArgument.empty() ? option.argument : option.usageArgument);
    }
    return item;
}

// The mode's part of a usage line: its selector, then its other options in brackets, those that
// exclude each other in one pair ("[--days D | --date ...]"), then its PATTERNs.
std::string UsageOfMode(Mode mode, const UsageMarkup& markup)
{
    std::string part;
    // Puts one space between parts and none before the first, so the caller's separator is the
    // only thing in front of a mode without a selector.
    auto add = [&part](std::string_view text) {
        if (!part.empty()) {
            part += ' ';
        }
        part += text;
    };
    if (const Option* selector = ModeSelector(mode)) {
        add(UsageItem(*selector, markup));
        // The short name is an alternative to the selector, not a further option, so it stands
        // outside brackets: a selector --help with the short name -h reads "--help | -h".
        if (!selector->shortName.empty()) {
            add("|");
            add(markup.name(selector->shortName));
        }
    }
    const std::span<const Option> options = Options();
    // Counted by index because the inner loop below moves past the options it has already put in
    // the bracket.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        // The mode's own selector is written above, and the selector of another mode has no place
        // in this part.
        if (option.selects || (option.modes & ModeBit(mode)) == 0) {
            continue;
        }
        std::string bracket = "[";
        bracket += UsageItem(option, markup);
        // Depends on the table's order: an option joins the bracket only when it directly follows
        // the one it excludes. With A, B excluding A and C excluding B, the result is "[A | B |
        // C]"; if C named A instead, it would get a bracket of its own. The follower's modes are
        // not tested here, so it has to serve the same modes as the option before it.
        while (i + 1 < options.size() && options[i + 1].excludes == options[i].name) {
            bracket += " | ";
            bracket += UsageItem(options[++i], markup);
        }
        add(bracket + "]");
    }
    if (TakesPatterns(mode)) {
        // The dots stay outside the markup, since they mean repetition and are not part of the
        // placeholder.
        add(markup.value("PATTERN") + "...");
    }
    return part;
}

// The options of the mode, each with its help under it or beside it: "  --days D        an OLE...".
// An option of several modes is listed under the first of them (`earlier`: the modes listed before).
std::string OptionList(Mode mode, unsigned earlier = 0)
{
    static constexpr std::size_t kHelpColumn = 18;
    std::string list;
    for (const Option& option : Options()) {
        // Selectors are not skipped here, unlike in UsageOfMode, because this list is where their
        // help appears.
        if ((option.modes & ModeBit(mode)) == 0 || (option.modes & earlier) != 0) {
            continue;
        }
        std::string lead = "  ";
        lead += option.name;
        if (!option.argument.empty()) {
            lead += ' ';
            lead += option.argument;
        }
        list += lead;
        // At least two blanks separate an option from its help. "  --days D" has 10 characters and
        // gets 8 blanks; a lead of 17 would leave a single one, so its help starts on the next
        // line. The test also keeps the unsigned subtraction from wrapping.
        if (lead.size() + 2 <= kHelpColumn) {
            list.append(kHelpColumn - lead.size(), ' ');
        } else {
            list += '\n';
            list.append(kHelpColumn, ' ');
        }
        for (char c : option.help) {
            list += c;
            if (c == '\n') {
                // Further lines of a help text start at the same column. A help text should not
                // end in a line feed, or a line of blanks would follow it.
                list.append(kHelpColumn, ' ');
            }
        }
        list += '\n';
    }
    return list;
}

// The conversions by group, each with its meaning and what '#' changes:
//   "  date\n    %Y  year, every digit (1900, 10000)\n    %y  year within ...; with #: no leading zero".
std::string ConversionList()
{
    std::string list;
    const ConversionGuideEntry* previous = nullptr;
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        // A heading is written whenever the group changes, so the guide has to keep the entries of
        // a group together; a group that came back later would get its heading twice.
        if (previous == nullptr || previous->group != entry.group) {
            list += "  ";
            list += ConversionGroupName(entry.group);
            list += '\n';
        }
        previous = &entry;
        list += "    %";
        list += static_cast<char>(entry.letter);
        list += "  ";
        list += entry.meaning;
        if (!entry.alternate.empty()) {
            list += "; with #: ";
            list += entry.alternate;
        }
        list += '\n';
    }
    return list;
}

std::string MakeUsageText()
{
    std::string text;
    for (const std::string& line : UsageLines(kPlain)) {
        // The blanks are as wide as "usage: ", so the program's name lines up on each line. The
        // text is empty only before the first line.
        text += text.empty() ? "usage: " : "       ";
        text += line;
        text += '\n';
    }
    return text;
}

// "--version prints the program's name and version.": the selector of the mode and its help, as a
// line of the prose.
std::string WhatItDoes(Mode mode, std::string_view end)
{
    // The pointer is used without a test, so the mode must have a selector in the table;
    // UsageOfMode, by contrast, accepts a mode without one.
    const Option* selector = ModeSelector(mode);
    std::string line(selector->name);
    line += ' ';
    line += selector->help;
    line += end;
    line += '\n';
    return line;
}

std::string MakeHelpText()
{
    std::string help =
        "qvfmt formats a date-time value, or a raw tm record, by strftime-style patterns and prints\n"
        "each text on a line of its own, in UTF-8.\n"
        "\n";
    help += UsageText();
    help += "\nThe value (without one: the zero value, day count +0.0, valid):\n";
    help += OptionList(Mode::value);
    help += "\nThe engine alone (also with --trace):\n";
    // The second argument leaves out options already listed under the value, such as --trace,
    // which the heading mentions instead. A change to the order of these sections needs the masks
    // and the headings changed with it.
    help += OptionList(Mode::engine, ModeBit(Mode::value));
    help += "\nReading text back:\n";
    // No mask here: whatever the parse mode accepts is listed in full, even if an earlier section
    // has it.
    help += OptionList(Mode::parse);
    help += "\nA column of values, as a line filter (also with --direct):\n";
    help += OptionList(Mode::file, ModeBit(Mode::value) | ModeBit(Mode::engine));
    help +=
        "\n"
        "A failing engine call, in either mode (also the one inside Format), prints its empty line and,\n"
        "on standard error, the pattern, the errno name and why the engine refused (\"qvfmt: pattern\n"
        "'%Y': EINVAL: %Y: year before 1900 (tm_year -1)\"); a capacity that the engine refuses is said\n"
        "once, without a pattern. A --date that SetFields refuses is named on standard error with the\n"
        "reason. The exit status is then 1; the other patterns are still formatted. A --tm record whose\n"
        "tm_wday or tm_yday disagrees with its date, for a pattern that reads it, is noted on standard\n"
        "error (\"qvfmt: note: ...\"); the text and the exit status stay the engine's.\n"
        "A text that does not read by a pattern prints nothing for it and, on standard error, why, with\n"
        "the place marked in the text and in the pattern; the exit status is then 1.\n"
        "\n"
        "The conversions of a PATTERN, by what they print (the C locale's; a '#' after the '%', as in\n"
        "%#d, changes only what \"with #\" says):\n";
    help += ConversionList();
    help += "\n";
    help += WhatItDoes(Mode::version, ".");
    help +=
        "\n"
        "Arguments that begin with \"--\", and \"-h\", are options; after a lone \"--\" every argument is "
        "a\n"
        "pattern (so \"--\" \"-h\" formats the text -h). An option's value may also follow it after "
        "\"=\"\n"
        "in the same argument: --days=2 is --days 2.\n"
        "\n";
    // The colon leads into the request forms that follow, where the version line above ends in a
    // full stop.
    help += WhatItDoes(Mode::batch, ":");
    // Typed by hand, not drawn from a table: the keys, the line limit and the exit statuses have
    // to be kept in step with the code that implements them. Status 141, for example, is the 128 +
    // 13 of the standard streams.
    help +=
        "  {\"tm\": [sec,min,hour,mday,mon,year,wday,yday,isdst] or null, \"pattern\": S or null, "
        "\"capacity\": "
        "N}\n"
        "      -> {\"text\": S, \"result\": N, \"errno\": "
        "\"EINVAL\"|\"ERANGE\"|\"EILSEQ\"|\"ENOMEM\"|null, "
        "\"reports\": N}\n"
        "  {\"days\": N or \"nan\"|\"inf\"|\"-inf\"|\"-0\", \"status\": S, \"route\": "
        "\"routine\"|\"direct\", "
        "\"pattern\": S or null}\n"
        "  {\"date\": [year,month,day,hour,minute,second], ...the same keys}\n"
        "      -> {\"text\": S, \"status\": S, \"days\": N} (the status before formatting, the day count\n"
        "         after SetFields or as given, reading back to the same double),\n"
        "         or {\"exception\": \"COleException\", \"scode\": \"0x80070057\"}\n"
        "         or {\"exception\": \"CMemoryException\"}\n"
        "         (FormatDateTime takes its pattern as text: an absent pattern goes only \"route\": "
        "\"direct\")\n"
        "  {\"parse\": S, \"pattern\": S, \"tm\": [sec,...] (optional: the fields the text names none of)}\n"
        "      -> {\"tm\": [the nine fields], \"days\": N, \"status\": S} (the value SetFields makes of\n"
        "         them; both null when the pattern names no date),\n"
        "         or {\"tm\": null, \"errno\": \"EINVAL\"|\"ERANGE\"|\"EILSEQ\", \"text_at\": N, "
        "\"pattern_at\": N,\n"
        "             \"reason\": S} (where the text stops matching, in UTF-16 code units from 0)\n"
        "  {\"report\": true} -> {\"text\": the whole report}\n"
        "  any other line, or one over 16777216 bytes -> {\"error\": message with the column}\n"
        "Strings are UTF-16 code units; every non-ASCII and control character is written as \\uXXXX.\n"
        "\n"
        "Exit status: 0 done, 1 a call failed, the output could not be written or (--batch) the input\n"
        "could not be read (\"qvfmt: standard input cannot be read: it is a directory\"), 2 bad usage.\n"
        "A closed reader of the output (qvfmt --batch | head -1) ends qvfmt at once and quietly, as\n"
        "SIGPIPE does (status 141, also on Windows).\n";
    return help;
}

}  // namespace

std::vector<std::string> UsageLines(const UsageMarkup& markup)
{
    std::vector<std::string> lines;
    for (unsigned modes : kUsageLines) {
        std::string line = markup.name("qvfmt");
        // Only the first mode of a line follows the name after a plain space; later ones are set
        // off as alternatives, as --version is from --help.
        std::string_view separator = " ";
        // The order of modes within a line comes from this list, while kUsageLines sets the order
        // of the lines.
        for (Mode mode : kModesByPrecedence) {
            if ((modes & ModeBit(mode)) != 0) {
                line += separator;
                line += UsageOfMode(mode, markup);
                separator = " | ";
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string_view UsageText()
{
    // Built once, on the first call; the view stays valid because the string lives until the
    // process exits.
    static const std::string text = MakeUsageText();
    return text;
}

std::string_view HelpText()
{
    // The first call also builds the usage text, which the help contains. That must not call back
    // into HelpText, whose string is still being initialised then.
    static const std::string text = MakeHelpText();
    return text;
}

}  // namespace quorvane

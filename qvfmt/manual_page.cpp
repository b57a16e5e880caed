// Writes qvfmt's manual page: the prose of its template, with the synopsis and the options written
// from the option table, as the usage lines and --help are. It refuses a template that has lost a
// placeholder or whose prose names an option that qvfmt does not take.
//   qvfmt_manual_page TEMPLATE OUTPUT
#include <cctype>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/vocabulary/conversion_guide.h"
#include "quorvane_version.h"
#include "qvfmt/option_table.h"
#include "qvfmt/usage.h"

namespace quorvane {
namespace {

using Mode = CommandLine::Mode;

// Text as roff prints it: a backslash stands as \e, a dash that begins a word (an option, a
// sign) as the minus \-, and a line that would begin with a control character is fenced by \&.
std::string RoffText(std::string_view text)
{
    std::string roff;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineStart = i == 0 || text[i - 1] == '\n';
        if (lineStart && (c == '.' || c == '\'')) {
            roff += "\\&";
        }
        if (c == '\\') {
            roff += "\\e";
        } else if (c == '-' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            roff += "\\-";
        } else {
            roff += c;
        }
    }
    return roff;
}

std::string Bold(std::string_view text)
{
    return "\\fB" + RoffText(text) + "\\fR";
}

// A value's name, kept on one line ("YYYY-MM-DD HH:MM:SS").
std::string Italic(std::string_view text)
{
    std::string roff;
    for (char c : RoffText(text)) {
        roff += c == ' ' ? std::string("\\ ") : std::string(1, c);
    }
    return "\\fI" + roff + "\\fR";
}

// A help text as a sentence of the page: a capital first, a full stop last.
std::string Sentence(std::string_view help)
{
    std::string sentence(help);
    if (!sentence.empty()) {
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        if (sentence.back() != '.') {
            sentence += '.';
        }
    }
    return RoffText(sentence);
}

std::string Synopsis()
{
    std::string synopsis;
    for (const std::string& line : UsageLines(UsageMarkup{Bold, Italic})) {
        synopsis += synopsis.empty() ? "" : ".br\n";
        synopsis += line + "\n";
    }
    return synopsis;
}

// One paragraph: ".TP", the option with its short form or its value, then what it does.
std::string OptionParagraph(const Option& option)
{
    std::string paragraph = ".TP\n";
    if (!option.shortName.empty()) {
        paragraph += ".BR " + RoffText(option.shortName) + " \", \" " + RoffText(option.name) + "\n";
    } else if (!option.argument.empty()) {
        std::string value = RoffText(option.argument);
        value = std::regex_replace(value, std::regex("\""), "\\(dq");
        paragraph += ".BI " + RoffText(option.name) + " \" " + value + "\"\n";
    } else {
        paragraph += ".B " + RoffText(option.name) + "\n";
    }
    paragraph += Sentence(option.help) + "\n";
    if (!option.manual.empty()) {
        paragraph += RoffText(option.manual) + "\n";
    }
    return paragraph;
}

struct OptionGroup {
    std::string_view heading;
    std::vector<Mode> modes;
};

// The options under a heading for the modes they belong to, each option once.
bool OptionsSection(std::string& section)
{
    static const std::vector<OptionGroup> kGroups = {
        {"The value", {Mode::value}},
        {"The engine alone", {Mode::engine}},
        {"Reading text back", {Mode::parse}},
        {"A column of values, as a line filter", {Mode::file}},
        {"Other forms", {Mode::batch, Mode::help, Mode::version}}};
    std::set<const Option*> placed;
    for (const OptionGroup& group : kGroups) {
        section += ".SS " + std::string(group.heading) + "\n";
        for (const Option& option : Options()) {
            for (Mode mode : group.modes) {
                if ((option.modes & ModeBit(mode)) != 0 && placed.insert(&option).second) {
                    section += OptionParagraph(option);
                }
            }
        }
    }
    for (const Option& option : Options()) {
        if (placed.count(&option) == 0) {
            std::cerr << "qvfmt_manual_page: no heading of the page holds " << option.name << "\n";
            return false;
        }
    }
    return true;
}

// The conversions, a subsection for each group: ".SS date", then ".TP", "%Y" and its meaning.
std::string ConversionsSection()
{
    std::string section;
    const ConversionGuideEntry* previous = nullptr;
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        if (previous == nullptr || previous->group != entry.group) {
            std::string heading(ConversionGroupName(entry.group));
            heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
            section += ".SS " + RoffText(heading) + "\n";
        }
        previous = &entry;
        section += ".TP\n.B %";
        section += static_cast<char>(entry.letter);
        section += '\n';
        std::string meaning(entry.meaning);
        if (!entry.alternate.empty()) {
            meaning += "; with #: ";
            meaning += entry.alternate;
        }
        section += Sentence(meaning) + "\n";
    }
    return section;
}

// Every option that the prose names (\-\-name) is one of qvfmt's.
bool NamesOnlyOptions(const std::string& prose, const std::string& source)
{
    static const std::regex kOption(R"(\\-\\-([a-z][a-z-]*))");
    bool known = true;
    for (auto it = std::sregex_iterator(prose.begin(), prose.end(), kOption); it != std::sregex_iterator();
         ++it) {
        std::string name = "--" + (*it)[1].str();
        if (FindOption(std::u16string(name.begin(), name.end())) == nullptr) {
            std::cerr << source << " names " << name << ", which qvfmt does not take\n";
            known = false;
        }
    }
    return known;
}

bool Replace(std::string& text, std::string_view placeholder, const std::string& by,
             const std::string& source)
{
    const std::size_t at = text.find(placeholder);
    if (at == std::string::npos) {
        std::cerr << source << " holds no " << placeholder << "\n";
        return false;
    }
    text.replace(at, placeholder.size(), by);
    return true;
}

int Run(const std::string& source, const std::string& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "qvfmt_manual_page: cannot read " << source << "\n";
        return 1;
    }
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!NamesOnlyOptions(page, source)) {
        return 1;
    }
    std::string options;
    if (!OptionsSection(options) || !Replace(page, "@PROJECT_VERSION@", QV_VERSION_TEXT, source) ||
        !Replace(page, "@SYNOPSIS@\n", Synopsis(), source) ||
        !Replace(page, "@OPTIONS@\n", options, source) ||
        !Replace(page, "@CONVERSIONS@\n", ConversionsSection(), source)) {
        return 1;
    }
    std::ofstream out(target, std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "qvfmt_manual_page: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: qvfmt_manual_page TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        return quorvane::Run(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        std::cerr << "qvfmt_manual_page: " << failure.what() << "\n";
        return 1;
    }
}

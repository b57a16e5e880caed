// The explorer page's session, as web/module_exports.cpp exposes it: the trace of a line and the
// table of every conversion, each one JSON object. The stages and texts are worked out by hand:
// day 2 is Monday 1900-01-01; the record [59,59,23,29,11,0,6,362,0] is 1900-12-29 23:59:59.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "explorer/explain/page_session.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/vocabulary/conversion_guide.h"

namespace quorvane::testing {
namespace {

// Returns the reply's raw text, so a test can compare it byte for byte, key order and escapes
// included. Each call starts from an empty string.
std::string Trace(CExplorerSession& session, const std::string& line)
{
    std::string out;
    session.Trace(line, out);
    return out;
}

// Parses the reply before handing it back, so a reply that is not valid JSON throws and fails the
// test at once. Comparisons on the result ignore the order of keys.
nlohmann::json Conversions(CExplorerSession& session, const std::string& line)
{
    std::string out;
    session.Conversions(line, out);
    return nlohmann::json::parse(out);
}

// The pointer refers into the table passed in, so that table must outlive it: callers keep the
// table in a named variable. Null means no such row.
const nlohmann::json* Row(const nlohmann::json& table, const std::string& conversion)
{
    for (const nlohmann::json& row : table["rows"]) {
        if (row["conversion"] == conversion) {
            return &row;
        }
    }
    // Records the failure without ending the test, so callers guard the null with an if and the
    // remaining rows are still checked.
    ADD_FAILURE() << "no row " << conversion;
    return nullptr;
}

// The guide's words for a conversion, which each row carries.
const ConversionGuideEntry& GuideOf(char16_t letter)
{
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        if (entry.letter == letter) {
            return entry;
        }
    }
    // A reference has no null to return, so an unknown letter throws, and GoogleTest reports the
    // exception as a failure of the running test.
    throw std::logic_error("no guide entry");
}

// Fields in the order sec, min, hour, mday, mon, year, wday, yday, isdst. Month 11 is December and
// year 0 is 1900. December 31 of a common year is day 364 from 0, so December 29 is 362; weekday 6
// is Saturday.
constexpr const char* kRecord = "[59,59,23,29,11,0,6,362,0]";

TEST(PageSession, TracesAValueLine)
{
    CExplorerSession session;
    // The whole reply is fixed here, key order included. "%Y" on day 2 writes "1900", so the
    // result is 4: the terminator is not counted. The path line needs the raw string delimiter j
    // because its text holds a closing parenthesis followed by a quote, which would end a plain
    // raw string early.
    EXPECT_EQ(
        Trace(session, R"({"days":2,"route":"direct","pattern":"%Y"})"),
        R"({"stages":[{"key":"pattern","label":"pattern","text":"'%Y'"},)"
        R"({"key":"value","label":"value","text":"days 2, valid, 1900-01-01 00:00:00, Monday, day 1"},)"
        R"j({"key":"path","label":"path","text":"direct (chosen as the route: CAutomationDate::Format)"},)j"
        R"({"key":"engine","label":"engine","text":"result 4, errno untouched, reports 0"},)"
        R"({"key":"text","label":"text","text":"'1900'"}],)"
        R"("text":"1900","status":"valid","engineCalled":true,"result":4,"errno":null,)"
        R"("meaning":"untouched: the engine took the call","reports":0,"refusal":"","raised":null})");

    // A value made from a date says why SetFields refuses it, and only such a value.
    for (const auto& [line, refusal] : std::vector<std::pair<std::string, nlohmann::json>>{
             {R"({"date":[2024,2,30,10,0,0],"pattern":"%Y"})",
              "there is no such day (February 2024 has 29 days)"},
             {R"({"date":[2024,2,29,10,0,0],"pattern":"%Y"})", ""},
             {R"({"days":0,"pattern":"%Y"})", nullptr}}) {
        nlohmann::json reply = nlohmann::json::parse(Trace(session, line));
        // A null expectation stands for a reply without the key, as for the line made from a day
        // count. An empty string is different: the line has a date and SetFields takes it. 2024 is
        // a leap year, so February 29 passes and February 30 does not.
        EXPECT_EQ(reply.contains("dateRefusal") ? reply["dateRefusal"] : nullptr, refusal) << line;
    }

    // The zero path's own stages, and a value that Format answers without the engine.
    nlohmann::json zero = nlohmann::json::parse(Trace(session, R"({"days":0,"pattern":"%Y"})"));
    std::vector<std::string> keys;
    for (const nlohmann::json& stage : zero["stages"]) {
        keys.push_back(stage["key"]);
    }
    // Day count 0 adds two stages between the path and the engine, the working pattern and the
    // substitute date. The checks by position below rest on this order: index 2 is the path, index
    // 3 the working pattern.
    EXPECT_EQ(keys, (std::vector<std::string>{"pattern", "value", "path", "workingPattern", "substituteDate",
                                              "engine", "text"}));
    EXPECT_EQ(zero["stages"][2]["text"], "zero");
    EXPECT_EQ(zero["stages"][3]["label"], "working pattern");

    nlohmann::json null =
        nlohmann::json::parse(Trace(session, R"({"days":2,"status":"null","pattern":"%Y"})"));
    EXPECT_EQ(null["engineCalled"], false);
    EXPECT_EQ(null["status"], "null");
    // No working pattern or substitute date is traced for this value, so index 3 is the engine
    // stage, as in the direct trace above. The stage stays in the trace even when the engine is
    // not called, and its text says why.
    EXPECT_EQ(null["stages"][3]["text"], "not called: the value is null");
}

TEST(PageSession, TracesAnEngineLineWithWhyItWasRefused)
{
    CExplorerSession session;
    // Capacity 3 is too small on purpose: "1900" needs four characters and a terminator, five
    // places in all. The call therefore gives result 0, ERANGE and an empty text, and the refusal
    // counts 3 - 1 = 2 usable characters. An engine line has no value, so its reply carries no
    // status and shows record and capacity stages in place of value and path.
    EXPECT_EQ(
        Trace(session, std::string(R"({"tm":)") + kRecord + R"(,"pattern":"%Y","capacity":3})"),
        R"({"stages":[{"key":"pattern","label":"pattern","text":"'%Y'"},)"
        R"({"key":"record","label":"record","text":"tm_sec 59, tm_min 59, tm_hour 23, tm_mday 29, tm_mon 11, )"
        R"(tm_year 0, tm_wday 6, tm_yday 362, tm_isdst 0"},)"
        R"({"key":"capacity","label":"capacity","text":"3"},)"
        R"({"key":"engine","label":"engine","text":"result 0, errno ERANGE, reports 0"},)"
        R"({"key":"text","label":"text","text":"''"}],)"
        R"("text":"","engineCalled":true,"result":0,"errno":"ERANGE",)"
        R"("meaning":"result too large: the text does not fit in the buffer, so only the terminator is written",)"
        R"("reports":0,"refusal":"the text is 4 characters, more than capacity 3 holds (2 characters and the )"
        R"j(terminator)","raised":null})j");

    // Record and pattern are both absent here, yet only the pattern is named as the reason. An
    // absent pattern is traced as the bare word null, where a given one stands in single quotes.
    nlohmann::json none = nlohmann::json::parse(Trace(session, R"({"tm":null,"pattern":null})"));
    EXPECT_EQ(none["stages"][0]["text"], "null");
    EXPECT_EQ(none["stages"][1]["text"], "null");
    EXPECT_EQ(none["refusal"], "no pattern");
}

// User text in every trace is shown as qvfmt shows it: a line feed, a C1 control and U+202E
// escaped, the same in the pattern and the text stages of both kinds of line.
TEST(PageSession, EscapesUserTextInEveryTraceAlike)
{
    CExplorerSession session;
    const std::string value = R"({"days":2,"route":"direct","pattern":"a\n\u0085%Y"})";
    const std::string engine = std::string(R"({"tm":)") + kRecord + R"(,"pattern":"a\n\u0085%Y"})";
    for (const std::string& line : {value, engine}) {
        nlohmann::json trace = nlohmann::json::parse(Trace(session, line));
        EXPECT_EQ(trace["stages"].front()["text"], "'a\\n\\u0085%Y'") << line;
        EXPECT_EQ(trace["stages"].back()["text"], "'a\\n\\u00851900'") << line;
        EXPECT_EQ(trace["text"], "a\n\u00851900") << line;
    }
    const std::string reversed = std::string(R"({"tm":)") + kRecord + R"(,"pattern":"\u202e%Y"})";
    for (const std::string& line :
         {reversed, std::string(R"({"days":2,"route":"direct","pattern":"\u202e%Y"})")}) {
        nlohmann::json trace = nlohmann::json::parse(Trace(session, line));
        EXPECT_EQ(trace["stages"].front()["text"], "'\\u202E%Y'") << line;
    }
}

TEST(PageSession, AnswersOtherLinesAsTheirKindNeeds)
{
    CExplorerSession session;
    // The reason is the error without its column, for a page that wrote the line itself.
    EXPECT_EQ(Trace(session, R"({"tm":null,"patern":1})"),
              R"({"error":"unknown key \"patern\" at column 12","reason":"unknown key \"patern\""})");
    // A value line with a null pattern gets an error that has neither a column nor a "reason" key.
    // An engine line with a null pattern is traced instead, as the test above shows.
    EXPECT_EQ(Trace(session, R"({"days":1,"pattern":null})"), R"({"error":"the trace needs a pattern"})");
    // A report line has no call to trace or tabulate, so both entry points must answer it alike:
    // one key, "text", holding more than one line.
    for (bool table : {false, true}) {
        std::string out;
        if (table) {
            session.Conversions(R"({"report":true})", out);
        } else {
            session.Trace(R"({"report":true})", out);
        }
        nlohmann::json report = nlohmann::json::parse(out);
        // Stops here on a wrong shape, since reading a missing "text" as a string below would
        // throw.
        ASSERT_EQ(report.size(), 1u) << out;
        EXPECT_NE(report["text"].get<std::string>().find('\n'), std::string::npos) << out;
    }
}

TEST(PageSession, TabulatesEveryConversion)
{
    CExplorerSession session;
    nlohmann::json record = Conversions(session, std::string(R"({"tm":)") + kRecord + R"(,"pattern":""})");
    // Fatal on a mismatch, because the checks below take the first and last rows and would have
    // nothing to read in an empty table.
    ASSERT_EQ(record["rows"].size(), KnownConversions().size());
    // In the guide's order, with its words: %a beside %A, %% last.
    EXPECT_EQ(record["rows"][0]["conversion"], "%Y");
    EXPECT_EQ(record["rows"].back()["conversion"], "%%");
    EXPECT_EQ(record["rows"].back()["group"], "percent sign");
    std::string order;
    for (const nlohmann::json& row : record["rows"]) {
        // Drops the leading '%' of each name, so "%a" adds "a" and "%%" adds "%". Neighbouring
        // rows then show up as neighbouring letters, which the searches below look for.
        order += row["conversion"].get<std::string>().substr(1);
    }
    EXPECT_NE(order.find("aA"), std::string::npos) << order;
    EXPECT_NE(order.find("bB"), std::string::npos) << order;
    if (const nlohmann::json* row = Row(record, "%I")) {
        // Compares the whole row, so a missing or an extra key fails too. Hour 23 on a 12-hour
        // clock is 23 - 12 = 11, which has no leading zero for '#' to drop, so both texts are the
        // same.
        EXPECT_EQ(*row, nlohmann::json({{"conversion", "%I"},
                                        {"group", "time"},
                                        {"meaning", GuideOf(u'I').meaning},
                                        {"alternateMeaning", GuideOf(u'I').alternate},
                                        {"text", "11"},
                                        {"refusal", ""},
                                        {"alternateText", "11"},
                                        {"alternateRefusal", ""},
                                        {"reason", ""}}));
    }

    // tm_year -2 is the year 1898. Conversions that read the year refuse it, while others still
    // work on the same record: %m gives tm_mon 11 + 1 = 12. Both forms of %Y fail for the same
    // cause, so the reason names them together. The null pattern does no harm, as each row brings
    // its own.
    nlohmann::json early = Conversions(session, R"({"tm":[59,59,23,29,11,-2,6,362,0],"pattern":null})");
    if (const nlohmann::json* row = Row(early, "%Y")) {
        EXPECT_EQ(*row, nlohmann::json({{"conversion", "%Y"},
                                        {"group", "date"},
                                        {"meaning", GuideOf(u'Y').meaning},
                                        {"alternateMeaning", GuideOf(u'Y').alternate},
                                        {"text", ""},
                                        {"refusal", "%Y: year before 1900 (tm_year -2)"},
                                        {"alternateText", ""},
                                        {"alternateRefusal", "%#Y: year before 1900 (tm_year -2)"},
                                        {"reason", "%Y and %#Y: year before 1900 (tm_year -2)"}}));
    }
    if (const nlohmann::json* row = Row(early, "%m")) {
        EXPECT_EQ((*row)["text"], "12");
        EXPECT_EQ((*row)["reason"], "");
    }

    // A value through its route; the line's pattern is not used.
    nlohmann::json value = Conversions(session, R"({"days":2,"route":"direct","pattern":"%Q"})");
    if (const nlohmann::json* row = Row(value, "%A")) {
        EXPECT_EQ((*row)["text"], "Monday");
    }
    // Day 1 of the month shows the two forms apart: the plain one pads to "01", and '#' drops the
    // zero.
    if (const nlohmann::json* row = Row(value, "%d")) {
        EXPECT_EQ((*row)["text"], "01");
        EXPECT_EQ((*row)["alternateText"], "1");
    }
    // The table reports a faulty line as the trace does, with the reason repeating the error minus
    // its column. The key starts at byte 26: {"days":1, takes columns 1 to 10 and "pattern":"%Y",
    // takes 11 to 25.
    EXPECT_EQ(Conversions(session, R"({"days":1,"pattern":"%Y","capacity":2})"),
              nlohmann::json::parse(
                  R"({"error":"key \"capacity\" does not belong in this kind of line at column 26",)"
                  R"("reason":"key \"capacity\" does not belong in this kind of line"})"));
}

}  // namespace
}  // namespace quorvane::testing

/*
 * Fills a table row by tracing one letter twice, plain and with '#', through the value's route or
 * the engine alone, and keeping both texts and refusals.
 */
#include "explorer/explain/conversion_table.h"

#include "explorer/explain/trace.h"

namespace quorvane {

namespace {

void Name(char16_t letter, ConversionRow& row)
{
    row.conversion = {u'%', letter};
    row.alternate = {u'%', u'#', letter};
}

// The text is copied into the row's string, whose storage can serve the next letter; the refusals
// are moved.
void Take(FormattingTrace&& trace, std::u16string& text, std::vector<Refusal>& refusals)
{
    text = trace.text.View();
    refusals = std::move(trace.refusals);
}

}  // namespace

void ValueConversion(const CAutomationDate& value, bool direct, char16_t letter, ConversionRow& row)
{
    Name(letter, row);
    // The patterns are the strings that Name has just put in the row, so it must run first.
    Take(TraceFormatting(value, row.conversion, direct, kRouteChosen), row.text, row.refusals);
    Take(TraceFormatting(value, row.alternate, direct, kRouteChosen), row.alternateText,
         row.alternateRefusals);
}

void EngineConversion(CEngineCaller& engine, const std::tm* time, std::uint64_t capacity, char16_t letter,
                      ConversionRow& row)
{
    Name(letter, row);
    Take(TraceEngineCall(engine, row.conversion.c_str(), time, capacity), row.text, row.refusals);
    Take(TraceEngineCall(engine, row.alternate.c_str(), time, capacity), row.alternateText,
         row.alternateRefusals);
}

}  // namespace quorvane

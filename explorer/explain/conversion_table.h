// The explorer page's table: every conversion of the engine (KnownConversions), plain and with
// '#', formatted for one value by its route or for one record by the engine alone, with why each
// is refused. Made a row at a time, into a row that keeps its buffers.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include "explorer/calls/engine_call.h"
#include "explorer/explain/refusal_reason.h"

namespace quorvane {

struct ConversionRow {
    std::u16string conversion;  // "%Y"
    std::u16string text;
    std::vector<Refusal> refusals;
    std::u16string alternate;  // "%#Y"
    std::u16string alternateText;
    std::vector<Refusal> alternateRefusals;
};

// The row of conversion `letter` for a value, through the value's route (the routine's, or Format
// when `direct`).
void ValueConversion(const CAutomationDate& value, bool direct, char16_t letter, ConversionRow& row);

// The same for a record (null passes as null), by the engine with a buffer of `capacity`.
void EngineConversion(CEngineCaller& engine, const std::tm* time, std::uint64_t capacity, char16_t letter,
                      ConversionRow& row);

}  // namespace quorvane

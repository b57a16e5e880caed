// The texts of CAutomationDate::Format's paths that need no engine (FormatPathOf), for Format
// and for the calls of quorvane/format.h that give a value's text as Format does.
#pragma once

#include <ctime>
#include <optional>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/wide_text.h>

namespace quorvane::internal {

// The empty text of a null value; the invalid text of an invalid value or of a day count without
// a calendar date. Otherwise nothing, and `time` holds the fields that the engine formats.
std::optional<CWideText> TextWithoutEngine(const CAutomationDate& value, std::tm& time);

}  // namespace quorvane::internal

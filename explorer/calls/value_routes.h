// The value side of qvfmt: making the value that a request names and formatting it by its route.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include "explorer/protocol/value_request.h"

namespace quorvane {

// The zero value, a day count, or the value that SetFields makes of the date (its status following
// the back-conversion test); a status given in the request is put on it afterwards. When
// `refusedDate` is given it tells whether SetFields refused the date (left the value invalid).
CAutomationDate BuildValue(const ValueRequest& request, bool* refusedDate = nullptr);

// The text by the request's route: FormatDateTime, or CAutomationDate::Format when direct.
// Failures pass through.
CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct);

// True when the request's route for this value is the routine's zero path.
bool TakesZeroPath(const CAutomationDate& value, bool direct) noexcept;

// The value that Format sees: the caller's, or on the zero path the routine's substitute.
CAutomationDate ValueSeenByFormat(const CAutomationDate& value, bool direct);

// What the engine's call inside Format did. Format passes only its text on; the engine sets errno
// at every failure and leaves it untouched after a success, so errno is cleared before the call
// and read after it, and the invalid-argument reports are counted (InstallReportCounter).
struct FormatOutcome {
    CWideText text;
    std::string_view skipped;  // why Format answers without the engine; empty when it calls it
    int error = 0;             // errno after the engine's call; 0 when untouched
    int reports = 0;

    // A failed engine call always leaves the empty text.
    bool EngineFailed() const noexcept { return skipped.empty() && error != 0 && text.GetLength() == 0; }
};

// FormatByRoute, watched. Failures raised pass through.
FormatOutcome FormatWatched(const CAutomationDate& value, std::u16string_view pattern, bool direct);

}  // namespace quorvane

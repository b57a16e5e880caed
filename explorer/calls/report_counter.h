// The invalid-argument handler that qvfmt installs: it counts the reports, so each call can say
// how many it raised.
#pragma once

namespace quorvane {

// Installs the counting handler for the rest of the process.
void InstallReportCounter();

// Sets the count to 0; done before each call that is watched.
void ResetReportCount() noexcept;

// The reports raised since the last reset.
int ReportCount() noexcept;

}  // namespace quorvane

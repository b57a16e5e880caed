// Raising the invalid-argument report (its handler is set through
// datetime/invalid_argument_report.h).
#pragma once

namespace quorvane::internal {

// Calls the installed handler, if any; without one it does nothing.
void RaiseInvalidArgumentReport() noexcept;

}  // namespace quorvane::internal

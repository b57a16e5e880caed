// The process-wide invalid-argument report that the engine raises for caller errors.
#pragma once

namespace quorvane {

// Calls the installed handler, if any; without one it does nothing.
void RaiseInvalidArgumentReport() noexcept;

}  // namespace quorvane

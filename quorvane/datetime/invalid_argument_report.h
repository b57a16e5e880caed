// The process-wide invalid-argument report that the engine raises for caller errors: an absent
// buffer or pattern, capacity 0, a field out of range, an unknown conversion. The report carries no
// details. No handler is installed by default, and then a report does nothing; the failing call
// still returns 0 with errno EINVAL.
#pragma once

namespace quorvane {

using InvalidArgumentHandler = void (*)();

// Installs `handler` (null for none) and returns the handler it replaces.
InvalidArgumentHandler SetInvalidArgumentHandler(InvalidArgumentHandler handler) noexcept;

}  // namespace quorvane

// The process-wide invalid-argument report that the engine raises for caller errors: an absent
// buffer or pattern, capacity 0, a field out of range, an unknown conversion. The report carries no
// details. No handler is installed by default, and then a report does nothing; the failing call
// still returns 0 with errno EINVAL.
//
// Thread safety: SetInvalidArgumentHandler may be called on any thread (the handler is swapped
// atomically). The handler is one for the whole process: it runs on the thread of each failing call,
// possibly on several threads at once.
#pragma once

namespace quorvane {

using InvalidArgumentHandler = void (*)();

// Installs `handler` (null for none) and returns the handler it replaces.
InvalidArgumentHandler SetInvalidArgumentHandler(InvalidArgumentHandler handler) noexcept;

}  // namespace quorvane

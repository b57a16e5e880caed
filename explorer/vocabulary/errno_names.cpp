/*
 * Names an errno value and puts its meaning into words. The names come from FailureName, the
 * meanings from the switch below, so the two sets must be extended separately.
 */
#include "explorer/vocabulary/errno_names.h"

#include <cerrno>
#include <system_error>

#include <quorvane/result.h>

#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

std::string ErrnoName(int error)
{
    if (error == 0) {
        return {};
    }
    const std::string_view name = FailureName(static_cast<std::errc>(error));
    // An empty name means the lookup found none, so the number is spelled out instead, as in
    // "errno 5".
    return name.empty() ? "errno " + IntegerText(error) : std::string(name);
}

std::string_view ErrnoMeaning(int error)
{
    // Each branch returns a view of a string literal, which stays valid after the call.
    switch (error) {
    case 0: return "untouched: the engine took the call";
    case EINVAL:
        return "invalid argument: the engine refuses an argument, a conversion or a field that a conversion "
               "reads";
    case ERANGE:
        return "result too large: the text does not fit in the buffer, so only the terminator is written";
    case EILSEQ: return "illegal byte sequence: the pattern holds a character the engine cannot take";
    case ENOMEM: return "not enough memory: no working area or buffer could be had";
    default: return "an errno value the engine does not leave";
    }
}

}  // namespace quorvane

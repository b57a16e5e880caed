// The names of the errno values that the engine leaves.
#pragma once

#include <string>

namespace quorvane {

// "EINVAL", "ERANGE", "EILSEQ" or "ENOMEM"; any other non-zero value as "errno N". Empty for 0,
// which after a cleared errno means untouched.
std::string ErrnoName(int error);

}  // namespace quorvane

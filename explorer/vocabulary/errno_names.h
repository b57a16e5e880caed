// The names of the errno values that the engine leaves.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// "EINVAL", "ERANGE", "EILSEQ" or "ENOMEM"; any other non-zero value as "errno N". Empty for 0,
// which after a cleared errno means untouched.
std::string ErrnoName(int error);

// What an errno value that the engine leaves means, in words: "untouched" for 0.
std::string_view ErrnoMeaning(int error);

}  // namespace quorvane

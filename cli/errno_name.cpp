/*
 * Maps an error number to its symbolic name, falling back to the decimal number, so that 5 gives
 * "errno 5".
 */
#include "cli/errno_name.h"

#include <cerrno>

namespace quorvane {

std::string ErrnoName(int error)
{
    switch (error) {
    case 0:
        return {};
    case EINVAL:
        return "EINVAL";
    case ERANGE:
        return "ERANGE";
    case EILSEQ:
        return "EILSEQ";
    case ENOMEM:
        return "ENOMEM";
    default:
        return "errno " + std::to_string(error);
    }
}

}  // namespace quorvane

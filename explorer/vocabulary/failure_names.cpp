/*
 * Appends name, space and code in turn, since kOleExceptionName ends before the space.
 */
#include "explorer/vocabulary/failure_names.h"

namespace quorvane {

std::string OleExceptionText(StatusCode code)
{
    std::string text(kOleExceptionName);
    text += ' ';
    text += FormatStatusCode(code);
    return text;
}

}  // namespace quorvane

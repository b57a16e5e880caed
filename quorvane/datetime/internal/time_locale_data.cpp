/*
 * Gives callers a reference to the one constant "C" locale table.
 */
#include <quorvane/datetime/internal/time_locale_data.h>

namespace quorvane::internal {

const TimeLocaleData& CurrentTimeLocaleData() noexcept
{
    return kCLocaleTimeData;
}

}  // namespace quorvane::internal

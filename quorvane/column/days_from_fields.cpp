/*
 * Splits the rows into contiguous ranges, one per thread, and converts each range with the same
 * loop. A row reads and writes only its own index, so the ranges need no lock.
 */
#include <quorvane/column/days_from_fields.h>

#include <algorithm>

#include <quorvane/column/internal/workers.h>

namespace quorvane {

namespace {

void SetRows(const FieldColumns& fields, double* counts, DateStatus* statuses, std::size_t begin,
             std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        // Seeded with the caller's count, which may remain the result when the fields are invalid.
        CAutomationDate value(counts[i]);
        statuses[i] = value.SetFields(fields.years[i], fields.months[i], fields.days[i], fields.hours[i],
                                      fields.minutes[i], fields.seconds[i]);
        counts[i] = value.days;
    }
}

// Rows per thread below which more threads do not pay.
constexpr std::size_t kRowsPerThread = 1 << 14;

}  // namespace

void DaysFromFields(const FieldColumns& fields, double* counts, DateStatus* statuses,
                    const ColumnOptions& options)
{
    const unsigned asked = options.threads == 0 ? internal::ProcessorCount() : options.threads;
    // 40000 rows give at most 2 threads, however many were asked for; below 32768 rows the limit
    // is 1.
    const std::size_t most = std::max<std::size_t>(1, fields.size / kRowsPerThread);
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(asked, most));
    if (threads <= 1) {
        SetRows(fields, counts, statuses, 0, fields.size);
        return;
    }
    internal::RunWorkers(threads, [&](unsigned worker) {
        // Multiplying before dividing makes each range end where the next begins: 10 rows on 3
        // threads split at 0, 3, 6 and 10.
        const std::size_t begin = fields.size * worker / threads;
        const std::size_t end = fields.size * (worker + 1) / threads;
        SetRows(fields, counts, statuses, begin, end);
    });
}

}  // namespace quorvane

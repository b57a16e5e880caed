// Day counts from columns of calendar fields, as CAutomationDate::SetFields gives them.
//
//   const int years[] = {1900, 1900}, months[] = {12, 2}, days[] = {29, 29};
//   const int hours[] = {23, 0}, minutes[] = {59, 0}, seconds[] = {59, 0};
//   double counts[2] = {0, -1};
//   quorvane::DateStatus statuses[2];
//   quorvane::DaysFromFields({years, months, days, hours, minutes, seconds, 2}, counts, statuses, {});
//   // counts[0] 364.99998842592592..., statuses[0] valid; statuses[1] invalid (no 1900-02-29),
//   // counts[1] as SetFields leaves it
//
// Contract: row i is SetFields(years[i], months[i], days[i], hours[i], minutes[i], seconds[i]) on
// a value whose day count is counts[i] as the caller left it: statuses[i] is what SetFields
// returns and counts[i] what it leaves in the value's day count (after invalid, whatever the
// conversion wrote there or the caller's count). No heap request; errno is untouched.
//
// Thread safety: as FormatColumnUtf8 (quorvane/column/format_column.h): with threads > 1 the rows
// are split over threads of the call's own, with the same output.
//
// In the library Quorvane::column.
#pragma once

#include <cstddef>

#include <quorvane/column/format_column.h>
#include <quorvane/datetime/automation_date.h>

namespace quorvane {

// Six columns of `size` fields each.
struct FieldColumns {
    const int* years;
    const int* months;
    const int* days;
    const int* hours;
    const int* minutes;
    const int* seconds;
    std::size_t size;
};

// `options.route` plays no part.
void DaysFromFields(const FieldColumns& fields, double* counts, DateStatus* statuses,
                    const ColumnOptions& options);

}  // namespace quorvane

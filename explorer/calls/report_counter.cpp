/*
 * Counts invalid-argument reports in a plain int that the installed handler raises. Reset, watched
 * call and reading therefore belong on one thread, in that order.
 */
#include "explorer/calls/report_counter.h"

#include <quorvane/datetime/format_fields.h>

namespace quorvane {

namespace {

int g_reportCount = 0;

void CountReport()
{
    ++g_reportCount;
}

}  // namespace

void InstallReportCounter()
{
    SetInvalidArgumentHandler(&CountReport);
}

void ResetReportCount() noexcept
{
    g_reportCount = 0;
}

int ReportCount() noexcept
{
    return g_reportCount;
}

}  // namespace quorvane

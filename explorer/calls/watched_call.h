// A call watched as the explorer watches every call of the engine and of the value's routes: the
// invalid-argument reports counted from zero and errno cleared before it, both read back at once
// after it. The routines set errno at every failure and leave it untouched after a success, so a
// cleared errno tells the two apart. The counting handler must be installed (InstallReportCounter).
#pragma once

#include <cerrno>
#include <utility>

#include "explorer/calls/report_counter.h"

namespace quorvane {

template <class Result>
struct Watched {
    Result result;
    int error;    // errno after the call; 0 when untouched
    int reports;  // invalid-argument reports raised during the call
};

// A failure that `call` raises passes through.
template <class Call>
auto CallWatched(Call&& call) -> Watched<decltype(call())>
{
    ResetReportCount();
    errno = 0;
    auto result = std::forward<Call>(call)();
    const int error = errno;
    return {std::move(result), error, ReportCount()};
}

}  // namespace quorvane

// qvfmt's run from its arguments to its exit status, whatever the platform's entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The arguments after the program's name. Exit status: 0 done, 1 a call or a stream failed,
// 2 bad usage.
int RunQvfmt(const std::vector<std::u16string>& arguments);

// Bad usage: the message and the usage lines on standard error; returns 2.
int ReportUsageError(std::string_view message);

}  // namespace quorvane

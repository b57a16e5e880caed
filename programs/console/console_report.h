// The Linux front end's one job: print the format report as UTF-8 and say in plain words on the
// error stream why, when it could not.
#pragma once

#include <cstdio>

#include <quorvane/platform/wide_text.h>

namespace quorvane {

using ReportBuilder = CWideText (*)();

// Builds the report and writes it to `out`. Returns 0 when the whole text was written; otherwise
// writes one line to `err` (CException::Describe() for the program's failures) and returns 1.
// Nothing escapes it.
int PrintReport(ReportBuilder build, std::FILE* out, std::FILE* err) noexcept;

}  // namespace quorvane

// Every test of the explorer runs with the counting handler installed, as qvfmt and the web module
// run: the watched calls count the invalid-argument reports, and the engine's probes rely on a
// handler that returns.
#include <gtest/gtest.h>

#include "explorer/calls/report_counter.h"

namespace {

class CountingHandler : public ::testing::Environment {
public:
    void SetUp() override { quorvane::InstallReportCounter(); }
};

[[maybe_unused]] ::testing::Environment* const g_countingHandler =
    ::testing::AddGlobalTestEnvironment(new CountingHandler);

}  // namespace

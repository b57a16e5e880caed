// A raised failure as qvfmt's messages and the trace name it, and its name in the replies.
#include <gtest/gtest.h>

#include <string_view>

#include "explorer/vocabulary/failure_names.h"

namespace quorvane::testing {
namespace {

TEST(FailureNames, NameEachFailureAndTheOleCode)
{
    EXPECT_EQ(std::string_view(kOleExceptionName), "COleException");
    EXPECT_EQ(std::string_view(kMemoryExceptionName), "CMemoryException");
    EXPECT_EQ(OleExceptionText(kStatusInvalidArg), "COleException 0x80070057");
    EXPECT_EQ(OleExceptionText(static_cast<StatusCode>(0x8000FFFFu)), "COleException 0x8000FFFF");
}

}  // namespace
}  // namespace quorvane::testing

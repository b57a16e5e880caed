// Where the front end's scratch areas come from, and what happens when the heap has none.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/scratch_area.h>
#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

int g_heapRequests = 0;
void* RefuseEveryRequest(std::size_t)
{
    ++g_heapRequests;
    return nullptr;
}

class WithoutHeap : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_heapRequests = 0;
        m_previous = internal::SetScratchHeap({&RefuseEveryRequest, &std::free});
    }
    void TearDown() override { internal::SetScratchHeap(m_previous); }

private:
    internal::ScratchHeap m_previous{};
};

TEST_F(WithoutHeap, SmallAreasComeFromTheStack)
{
    // Result area 2 x 508 = 1016 bytes and pattern area 2 x (507 + 1) = 1016 bytes: each fits
    // beside the 8-byte header in 1,024 bytes.
    static_assert(2 * internal::kLargestDirectCapacity + internal::ScratchArea::kHeaderBytes == 1024);
    std::tm time = SubstituteRecord();
    std::u16string pattern(internal::kLongestDirectPattern, u'x');
    EngineCall call = CallEngine(pattern.c_str(), &time, internal::kLargestDirectCapacity);
    EXPECT_EQ(call.result, internal::kLongestDirectPattern);
    EXPECT_EQ(g_heapRequests, 0);
}

TEST_F(WithoutHeap, LargeAreasThatCannotBeHadFailWithOutOfMemory)
{
    std::tm time = SubstituteRecord();
    std::u16string longPattern(internal::kLongestDirectPattern + 1, u'x');
    EngineCall patternTooLong = CallEngine(longPattern.c_str(), &time, 256);
    EXPECT_EQ(patternTooLong.result, 0u);
    EXPECT_EQ(patternTooLong.text, u"");
    EXPECT_EQ(patternTooLong.error, ENOMEM);
    EXPECT_EQ(patternTooLong.reports, 0);

    // A pattern one character too long whose text, "tail", fits with room to spare: the pattern's
    // copy needs the heap all the same.
    std::u16string shortText;
    for (std::size_t i = 0; i < (internal::kLongestDirectPattern + 1 - 4) / 2; ++i) {
        shortText += u"%\r";
    }
    shortText += u"tail";
    ASSERT_EQ(shortText.size(), internal::kLongestDirectPattern + 1);
    EngineCall shortTextTooLong = CallEngine(shortText.c_str(), &time, 256);
    EXPECT_EQ(shortTextTooLong.result, 0u);
    EXPECT_EQ(shortTextTooLong.text, u"");
    EXPECT_EQ(shortTextTooLong.error, ENOMEM);

    EngineCall capacityTooLarge = CallEngine(u"%H", &time, internal::kLargestDirectCapacity + 1);
    EXPECT_EQ(capacityTooLarge.result, 0u);
    EXPECT_EQ(capacityTooLarge.error, ENOMEM);
    EXPECT_EQ(g_heapRequests, 3);
}

TEST(ScratchArea, LargeAreasComeFromTheHeapAndAreReleased)
{
    // Under the sanitizers and valgrind a missing release shows as a leak.
    std::tm time = SubstituteRecord();
    std::u16string pattern(5000, u'y');
    EngineCall call = CallEngine(pattern.c_str(), &time, 6000);
    EXPECT_EQ(call.result, 5000u);
    EXPECT_EQ(call.text, pattern);
}

}  // namespace
}  // namespace quorvane::testing

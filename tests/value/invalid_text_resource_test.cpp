// On Windows the invalid text comes from the current resource module's string table; this test
// executable carries one (invalid_text.rc).
#include <gtest/gtest.h>

#include <limits>

#include <windows.h>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/internal/resource_module.h>
#include <quorvane/platform/internal/string_table.h>
#include "value_test_support.h"

namespace quorvane {
namespace {

using quorvane::testing::Utf8;

CAutomationDate Invalid()
{
    CAutomationDate value(36585.5);
    value.status = DateStatus::invalid;
    return value;
}

TEST(InvalidTextResource, TheExecutableIsTheCurrentModule)
{
    EXPECT_EQ(internal::GetCurrentResourceModule(), static_cast<void*>(GetModuleHandleW(nullptr)));
}

TEST(InvalidTextResource, FormatTakesTheStringOfTheCurrentModule)
{
    EXPECT_EQ(Utf8(Invalid().Format(u"%Y")), "Kein g\xC3\xBCltiges Datum");
    EXPECT_EQ(Utf8(CAutomationDate(std::numeric_limits<double>::quiet_NaN()).Format(u"%Y")),
              "Kein g\xC3\xBCltiges Datum");
}

TEST(InvalidTextResource, EntriesOfTheRealBlock)
{
    ASSERT_TRUE(internal::LookUpStringResource(0xD801).has_value());
    EXPECT_EQ(Utf8(internal::LookUpStringResource(0xD801)->View()), "Second entry");
    EXPECT_FALSE(internal::LookUpStringResource(0xD802).has_value());  // an entry of count 0
    EXPECT_FALSE(internal::LookUpStringResource(0xD810).has_value());  // a block the module lacks
}

TEST(InvalidTextResource, WithoutAModuleTheFallbackApplies)
{
    void* saved = internal::GetCurrentResourceModule();
    internal::SetCurrentResourceModule(nullptr);
    const std::string text = Utf8(Invalid().Format(u"%Y"));
    // A module without string tables: the system's kernel32.
    internal::SetCurrentResourceModule(GetModuleHandleW(L"kernel32.dll"));
    const std::string fromKernel = Utf8(Invalid().Format(u"%Y"));
    internal::SetCurrentResourceModule(saved);
    EXPECT_EQ(text, "Invalid DateTime");
    EXPECT_EQ(fromKernel, "Invalid DateTime");
}

}  // namespace
}  // namespace quorvane

// Uses each part of the installed package once: the engine on a tm record, the date-time value,
// the zero-date routine and the report. Prints ASCII only, so a plain narrowing shows the texts.
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/report/format_report.h>

namespace {

void Print(std::u16string_view text)
{
    std::string narrow;
    for (char16_t unit : text) {
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    std::printf("%s\n", narrow.c_str());
}

}  // namespace

int main()
{
    std::tm leapDay{};
    leapDay.tm_year = 124;
    leapDay.tm_mon = 1;
    leapDay.tm_mday = 29;
    leapDay.tm_hour = 13;
    leapDay.tm_min = 5;
    char16_t buffer[64];
    if (quorvane::FormatTimeFields(buffer, 64, u"%Y-%m-%d %H:%M", &leapDay) == 0) {
        std::perror("FormatTimeFields");
        return 1;
    }
    Print(buffer);

    Print(quorvane::CAutomationDate(2.5).Format(u"%d/%m/%Y %H:%M"));
    Print(quorvane::FormatDateTime(u"%m/%d/%Y %H:%M:%S", quorvane::CAutomationDate(0.0)));
    Print(quorvane::BuildFormatReport());
    return 0;
}

// qvfmt.exe on a console: its text and its messages are read back from the console's screen,
// under output code pages that hold only part of the characters, or none of them but ASCII. Bytes
// written as they are would show through the code page (U+00E9 as two characters under 437 and
// 1252, U+5E74 not at all); wide text shows every character.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Screen {
    HANDLE handle = INVALID_HANDLE_VALUE;

    Screen()
    {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           &inherit, CONSOLE_TEXTMODE_BUFFER, nullptr);
    }
    ~Screen() { CloseHandle(handle); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The row as the console shows it, without its trailing spaces.
    std::u16string Row(short row) const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(handle, &info);
        std::u16string text(static_cast<std::size_t>(info.dwSize.X), u' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(handle, reinterpret_cast<wchar_t*>(text.data()),
                                    static_cast<DWORD>(text.size()), COORD{0, row}, &read);
        text.resize(read);
        text.erase(text.find_last_not_of(u' ') + 1);
        return text;
    }
};

// Runs qvfmt.exe with its standard output and error on the two screens; the exit status, 0xDEAD
// when it had to be ended.
int RunOnConsole(const std::u16string& arguments, const Screen& output, const Screen& errors,
                 HANDLE input = INVALID_HANDLE_VALUE)
{
    std::u16string line = u"\"" QVFMT_PROGRAM_WIDE u"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output.handle;
    startup.hStdError = errors.handle;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(line.data()), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &started)) {
        return -1;
    }
    // A program still waiting for its input after this long never ends by itself.
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 0xDEAD);
        WaitForSingleObject(started.hProcess, INFINITE);
    }
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}

class OwnConsole : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A console of this process's own, which qvfmt.exe shares.
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
    }
};

class Console : public OwnConsole, public ::testing::WithParamInterface<UINT> {};

TEST_P(Console, ShowsEveryCharacterWhateverTheCodePage)
{
    ASSERT_TRUE(SetConsoleOutputCP(GetParam()));
    Screen output;
    Screen errors;
    ASSERT_NE(output.handle, INVALID_HANDLE_VALUE);
    ASSERT_NE(errors.handle, INVALID_HANDLE_VALUE);

    // The first pattern fails (U+5E74 is above U+00FF) and is named on standard error, with the
    // reason; the message is wider than the console's 80 columns, so it takes two rows.
    EXPECT_EQ(RunOnConsole(u"--days 2 \"\u00E9 %A \u5E74\" \"\u00E9t\u00E9 %Y\"", output, errors), 1);
    EXPECT_EQ(output.Row(0), u"");
    EXPECT_EQ(output.Row(1), u"\u00E9t\u00E9 1900");
    EXPECT_EQ(
        errors.Row(0) + errors.Row(1),
        u"qvfmt: pattern '\u00E9 %A \u5E74': EILSEQ: pattern character U+5E74 is outside the engine's range");
    EXPECT_EQ(errors.Row(2), u"");
}

TEST_F(OwnConsole, LongTextKeepsEveryCharacterWhole)
{
    // 130 lines of 253 bytes, 126 of the characters taking two: 33,020 bytes in all, more than
    // one piece, and the 16,384th byte (a piece's end) falls inside a character.
    ASSERT_TRUE(SetConsoleOutputCP(437));
    Screen output;
    Screen errors;
    ASSERT_TRUE(SetConsoleScreenBufferSize(output.handle, COORD{160, 200}));
    const std::u16string pattern = u"a" + std::u16string(126, u'\u00E9');
    std::u16string arguments;
    for (int i = 0; i < 130; ++i) {
        arguments += pattern + u' ';
    }
    EXPECT_EQ(RunOnConsole(arguments, output, errors), 0);
    for (short row = 0; row < 130; ++row) {
        ASSERT_EQ(output.Row(row), pattern) << "row " << row;
    }
    EXPECT_EQ(errors.Row(0), u"");
}

// Keys typed on the console: each character pressed and let go.
void Type(HANDLE input, std::u16string_view keys)
{
    std::vector<INPUT_RECORD> records;
    for (char16_t key : keys) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = key == u'\r' ? VK_RETURN : 0;
        record.Event.KeyEvent.uChar.UnicodeChar = static_cast<wchar_t>(key);
        record.Event.KeyEvent.bKeyDown = TRUE;
        records.push_back(record);
        record.Event.KeyEvent.bKeyDown = FALSE;
        records.push_back(record);
    }
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
}

TEST_F(OwnConsole, BatchReadsTypedLinesAsTheyAreShown)
{
    // Under code page 437 the bytes of these characters would be 0x82 and '?', which no UTF-8
    // reader takes. Ctrl+Z at the start of a line ends the input.
    ASSERT_TRUE(SetConsoleCP(437));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inherit, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    FlushConsoleInputBuffer(input);
    Type(input,
         u"{\"days\": 2, \"pattern\": \"\u00E9t\u00E9 %Y\"}\r"
         u"{\"tm\": [59, 59, 23, 29, 11, 0, 6, 362, 0], \"pattern\": \"%Y\u5E74\"}\r\x1A\r");
    Screen output;
    Screen errors;
    // A value reply is wider than 80 columns: a row of 160 holds each reply whole.
    ASSERT_TRUE(SetConsoleScreenBufferSize(output.handle, COORD{160, 200}));
    EXPECT_EQ(RunOnConsole(u"--batch", output, errors, input), 0);
    CloseHandle(input);
    const std::u16string value = u"{\"text\":\"\\u00e9t\\u00e9 1900\",";
    const std::u16string engine = u"{\"text\":\"\",\"result\":0,\"errno\":\"EILSEQ\",";
    EXPECT_EQ(output.Row(0).substr(0, value.size()), value);
    EXPECT_EQ(output.Row(1).substr(0, engine.size()), engine);
    EXPECT_EQ(output.Row(2), u"");
    EXPECT_EQ(errors.Row(0), u"");
}

INSTANTIATE_TEST_SUITE_P(CodePages, Console, ::testing::Values(437u, 1252u, 65001u));

}  // namespace

// The framework pieces that need no window: message maps and their chaining, command routing to
// the application, the failure sentences, the template reading, the centring arithmetic, the
// names taken from the executable, and DoModal without a template.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <windows.h>

#include <quorvane/platform/failure.h>
#include "programs/windows/framework/dialog.h"
#include "programs/windows/framework/dialog_template.h"
#include "programs/windows/framework/exception_report.h"
#include "programs/windows/framework/win_app.h"
#include "programs/windows/framework/window_centring.h"

namespace {

// Calls the framework's functions directly and compares their results, without creating a window.
// For the message maps, handlers append a line to this shared list and the tests compare it in
// order, so it shows which handler ran and how often; the fixture empties it before each test.
// Commands that no target binds go on to the current CTestApp, which therefore has to exist while
// they are sent. The remaining tests feed tables of inputs to the exception, template, centring
// and naming functions.
std::vector<std::string> g_calls;

class CBaseTarget : public CWnd {
public:
    void OnBaseCommand() { g_calls.push_back("base 100"); }
    void OnRange() { g_calls.push_back("base range"); }
    void OnPaint() { g_calls.push_back("base paint"); }
    DECLARE_MESSAGE_MAP()
};

// Command 100 is bound again in CDerivedTarget, while 200 and WM_PAINT are bound only here and are
// reached from there through the chain.
BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
ON_COMMAND(100, OnBaseCommand)
ON_COMMAND(200, OnRange)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    void OnDerivedCommand() { g_calls.push_back("derived 100"); }
    // A made-up handle that is only compared. This handler and OnCustom record nothing in g_calls,
    // so they are checked by their results alone.
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x1234)); }
    LRESULT OnCustom(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(100, OnDerivedCommand)
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_APP + 1, OnCustom)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    void OnTestHelp() { g_calls.push_back("app help"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, OnTestHelp)
END_MESSAGE_MAP()

class MessageMaps : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Built anew for each test, and the place where commands end up when a target's own maps have
    // no entry.
    CTestApp app;
};

TEST_F(MessageMaps, TheMostDerivedBindingWinsAndTheChainReachesTheBase)
{
    CDerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(100, 0));
    EXPECT_TRUE(target.OnCmdMsg(200, 0));
    // Starts at -1 so that the 0 expected below must have been written by OnWndMsg, although
    // OnPaint returns nothing.
    LRESULT result = -1;
    EXPECT_TRUE(target.OnWndMsg(WM_PAINT, 0, 0, &result));
    EXPECT_EQ(result, 0);
    // "base 100" is missing from the list: the search stops at the first match and does not run
    // the base's handler too.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived 100", "base range", "base paint"}));
}

TEST_F(MessageMaps, HandlerResultsComeBackByForm)
{
    CDerivedTarget target;
    LRESULT result = 0;
    EXPECT_TRUE(target.OnWndMsg(WM_QUERYDRAGICON, 0, 0, &result));
    EXPECT_EQ(result, 0x1234);
    EXPECT_TRUE(target.OnWndMsg(WM_APP + 1, 40, 2, &result));
    EXPECT_EQ(result, 42);
    // WM_COMMAND goes through the command entries, with the id and code from wParam.
    EXPECT_TRUE(target.OnWndMsg(WM_COMMAND, MAKEWPARAM(100, 0), 0, &result));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived 100"}));
}

TEST_F(MessageMaps, UnboundMessagesAndCodesAreLeftToTheSystem)
{
    CDerivedTarget target;
    LRESULT result = 0;
    EXPECT_FALSE(target.OnWndMsg(WM_SIZE, 0, 0, &result));
    EXPECT_FALSE(target.OnCmdMsg(300, 0));
    // The code is part of the match: id 100 is bound, but with code 0 only.
    EXPECT_FALSE(target.OnCmdMsg(100, 1));  // another notification code
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMaps, ACommandNoWindowBindsGoesOnToTheApplication)
{
    CDerivedTarget target;
    // The template id is never looked up here, because DoModal is not called.
    CDialog dialog(1);
    EXPECT_TRUE(target.OnCmdMsg(ID_HELP, 0));
    EXPECT_TRUE(dialog.OnCmdMsg(ID_HELP, 0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"app help", "app help"}));
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
std::wstring Describe(void (*raise)())
{
    try {
        raise();
    } catch (...) {
        // Has to be called inside the catch block, while the exception is still the current one.
        return DescribeCurrentException();
    }
    // Matches no expected sentence, so a call that raises nothing fails its test.
    return L"(nothing raised)";
}

TEST(ExceptionReport, ASentenceForEachKindOfFailure)
{
    // The out-of-memory status and std::bad_alloc share one sentence, other statuses are shown as
    // eight hex digits, and a thrown int gets the general sentence.
    EXPECT_EQ(Describe([] { quorvane::RaiseStatus(quorvane::kStatusOutOfMemory); }), L"Out of memory.");
    EXPECT_EQ(Describe([] { throw std::bad_alloc(); }), L"Out of memory.");
    EXPECT_EQ(Describe([] { quorvane::RaiseStatus(quorvane::kStatusInvalidArg); }),
              L"The operation failed with status 0x80070057.");
    EXPECT_EQ(Describe([] { quorvane::RaiseStatus(quorvane::kStatusFail); }),
              L"The operation failed with status 0x80004005.");
    EXPECT_EQ(Describe([] { throw 7; }), L"An unexpected error occurred.");
}

// A template header in memory: extended (DLGTEMPLATEEX) or classic (DLGTEMPLATE).
std::vector<unsigned char> TemplateHeader(bool extended, DWORD style, short x, short y)
{
    // Both sizes end after the width and height fields, which stay zero along with everything else
    // not set below.
    std::vector<unsigned char> bytes(extended ? 26 : 18, 0);
    auto put = [&bytes](std::size_t at, const void* value, std::size_t size) {
        std::memcpy(bytes.data() + at, value, size);
    };
    // The word 0xFFFF at offset 2 marks the extended form. In the classic form those bytes are the
    // upper half of the style, 0x90C0 in the cases below, so the two cannot be confused.
    if (extended) {
        const WORD version = 1;
        const WORD signature = 0xFFFF;
        put(0, &version, 2);
        put(2, &signature, 2);
        put(12, &style, 4);
        put(18, &x, 2);
        put(20, &y, 2);
    } else {
        put(0, &style, 4);
        put(10, &x, 2);
        put(12, &y, 2);
    }
    return bytes;
}

TEST(DialogTemplate, OnlyATemplateWithoutAPositionOfItsOwnIsCentred)
{
    struct Case {
        bool extended;
        DWORD style;
        short x, y;
        bool centred;
    };
    // The base style has none of the three DS_ bits. Either a nonzero coordinate or one of those
    // bits is enough to rule out centring.
    const Case cases[] = {
        {true, 0x90C000C8, 0, 0, true},
        {false, 0x90C000C8, 0, 0, true},
        {true, 0x90C000C8, 10, 0, false},
        {true, 0x90C000C8, 0, 5, false},
        {true, 0x90C000C8 | DS_CENTER, 0, 0, false},
        {true, 0x90C000C8 | DS_CENTERMOUSE, 0, 0, false},
        {true, 0x90C000C8 | DS_ABSALIGN, 0, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = TemplateHeader(c.extended, c.style, c.x, c.y);
        DialogTemplateHeader header = {};
        // An assertion, since the header's fields mean nothing if the read failed.
        ASSERT_TRUE(ReadDialogTemplateHeader(bytes.data(), bytes.size(), &header));
        EXPECT_EQ(header.style, c.style);
        EXPECT_EQ(AsksForNoPosition(header), c.centred) << std::hex << c.style << " at " << c.x << "," << c.y;
    }
    DialogTemplateHeader header = {};
    const std::vector<unsigned char> bytes = TemplateHeader(true, 0, 0, 0);
    // In the extended form y takes bytes 20 and 21, so a length of 21 holds only half of it.
    EXPECT_FALSE(ReadDialogTemplateHeader(bytes.data(), 21, &header));  // cut before y
    // Nothing is read without a template, whatever size comes with it.
    EXPECT_FALSE(ReadDialogTemplateHeader(nullptr, bytes.size(), &header));
    EXPECT_FALSE(ReadDialogTemplateHeader(bytes.data(), bytes.size(), nullptr));
}

TEST(WindowCentring, HalvesTruncateAndLargeWindowsKeepToTheEdge)
{
    struct Case {
        RECT window;
        RECT area;
        LONG left, top;
    };
    // Each position is the area's edge plus half the spare room: (1024 - 67) / 2 = 478 and 200 +
    // (1024 - 100) / 2 = 662. For the 2000 wide window the half would be -488, and the left edge
    // stays at 0 instead.
    const Case cases[] = {
        {{0, 0, 566, 350}, {0, 0, 1024, 768}, 229, 209},
        {{500, 500, 567, 551}, {0, 0, 1024, 768}, 478, 358},  // odd remainders
        {{0, 0, 100, 100}, {200, 30, 1224, 798}, 662, 364},   // an area away from the origin
        {{0, 0, 2000, 100}, {0, 0, 1024, 768}, 0, 334},       // wider than the area
    };
    for (const Case& c : cases) {
        const RECT centred = CentreRectInArea(c.window, c.area);
        EXPECT_EQ(centred.left, c.left);
        EXPECT_EQ(centred.top, c.top);
        // Centring only moves the window, so even one wider than the area keeps its size.
        EXPECT_EQ(centred.right - centred.left, c.window.right - c.window.left);
        EXPECT_EQ(centred.bottom - centred.top, c.window.bottom - c.window.top);
    }
}

TEST(ApplicationNames, TakenFromTheExecutablesPath)
{
    EXPECT_EQ(AppNameFromPath(L"C:\\Program Files\\Quorvane\\Quorvane.exe"), L"Quorvane");
    EXPECT_EQ(HelpFilePathFromPath(L"C:\\Program Files\\Quorvane\\Quorvane.exe"),
              L"C:\\Program Files\\Quorvane\\Quorvane.HLP");
    // The dot must be looked for after the last backslash, or the path would be cut at "C:\tools".
    EXPECT_EQ(AppNameFromPath(L"C:\\tools.d\\run"), L"run");  // a dot only in a folder's name
    EXPECT_EQ(HelpFilePathFromPath(L"C:\\tools.d\\run"), L"C:\\tools.d\\run.HLP");
    // Only the last extension is removed.
    EXPECT_EQ(AppNameFromPath(L"Z:\\a\\my.tool.exe"), L"my.tool");
}

TEST(Application, NamedAfterTheExecutableAndTheRegistryKeyOnlyRecorded)
{
    CTestApp app;
    app.InitNames(L"C:\\dir\\Quorvane.exe");
    EXPECT_EQ(app.m_strAppName, L"Quorvane");
    EXPECT_EQ(app.m_strHelpFilePath, L"C:\\dir\\Quorvane.HLP");
    app.SetRegistryKey(L"Local AppWizard-Generated Applications");
    EXPECT_EQ(app.m_strRegistryKey, L"Local AppWizard-Generated Applications");
    EXPECT_EQ(app.m_strProfileName, L"Quorvane");
    HKEY key = nullptr;
    // Relies on the current user having no such key beforehand. The open is expected to fail, so
    // there is no key to close.
    EXPECT_NE(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Local AppWizard-Generated Applications", 0,
                              KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(CWinApp::Current(), &app);
}

TEST(Dialog, WithoutItsTemplateDoModalFailsAndTheMainWindowReferenceEndsWithTheObject)
{
    CTestApp app;
    {
        // The inner block ends the dialog before the application, so the reference can still be
        // read afterwards. No window is ever created, so here its destruction cannot be what
        // clears the reference.
        CDialog dialog(4242);  // no such template in this executable
        app.m_pMainWnd = &dialog;
        EXPECT_EQ(dialog.DoModal(), -1);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace

// CDialog with real windows (run inside with_display.sh): how a modal dialog ends, where it opens,
// the help key, message results through the dialog procedure, and the main-window reference.
#include <gtest/gtest.h>

#include <functional>

#include <windows.h>

#include "programs/windows/framework/dialog.h"
#include "programs/windows/framework/win_app.h"
#include "programs/windows/framework/window_centring.h"
#include "tests/windows/synthetic_input.h"

namespace {

// Runs real modal dialogs and checks what DoModal returns, where they open and what their handlers
// send back. RunDialog ties a CTestApp to a CScriptedDialog through m_pMainWnd and blocks in
// DoModal, while OnInitDialog posts kOpened so that the test's script runs inside the modal loop.
// A script has to lead to EndDialog, or the guard timer ends the dialog with kTimedOut. Scripts
// store what they see in the test's locals, which are compared once the window has gone.
constexpr UINT kCentredTemplate = 300;
constexpr UINT kPlacedTemplate = 301;
constexpr UINT kOpened = WM_APP;
constexpr UINT kSum = WM_APP + 1;
constexpr UINT_PTR kGuardTimer = 1;
constexpr INT_PTR kTimedOut = 99;
constexpr INT_PTR kHelpReached = 77;
// Only compared, never shown: the value is a mark that a handler's result can be recognised by.
const auto kDragCursor = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x4321));

// A dialog that runs `whenOpen` once it is shown, and ends itself with kTimedOut when nothing
// else has ended it within ten seconds.
class CScriptedDialog : public CDialog {
public:
    CScriptedDialog(UINT nIDTemplate, std::function<void(HWND)> whenOpen)
        : CDialog(nIDTemplate), m_whenOpen(std::move(whenOpen))
    {
    }

    BOOL OnInitDialog() override
    {
        // The script is posted, not called: at this point the dialog is still being set up, and
        // the message is read only once the loop runs.
        CDialog::OnInitDialog();
        ::PostMessageW(m_hWnd, kOpened, 0, 0);
        ::SetTimer(m_hWnd, kGuardTimer, 10000, nullptr);
        // TRUE leaves the first focus to the system; the key cases and the centring test rely on
        // it landing on OK.
        return TRUE;
    }

    LRESULT OnOpened(WPARAM, LPARAM)
    {
        m_whenOpen(m_hWnd);
        return 0;
    }
    // The timer's id is not looked at, so a WM_TIMER from any other timer would end the dialog as
    // well.
    LRESULT OnGuard(WPARAM, LPARAM)
    {
        ::EndDialog(m_hWnd, kTimedOut);
        return 0;
    }
    LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    HCURSOR OnQueryDragIcon() { return kDragCursor; }

    DECLARE_MESSAGE_MAP()

private:
    std::function<void(HWND)> m_whenOpen;
};

BEGIN_MESSAGE_MAP(CScriptedDialog, CDialog)
ON_MESSAGE(kOpened, OnOpened)
ON_MESSAGE(WM_TIMER, OnGuard)
ON_MESSAGE(kSum, OnSum)
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

// The application, whose help handler ends the main window's dialog with kHelpReached.
class CTestApp : public CWinApp {
public:
    // Needs m_pMainWnd set and its window still open, which is why RunDialog fills it in before
    // DoModal.
    void OnTestHelp() { ::EndDialog(m_pMainWnd->m_hWnd, kHelpReached); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, OnTestHelp)
END_MESSAGE_MAP()

INT_PTR RunDialog(UINT nIDTemplate, std::function<void(HWND)> whenOpen)
{
    // Declared before the dialog, so it is destroyed after it and outlives the reference the two
    // share.
    CTestApp app;
    CScriptedDialog dialog(nIDTemplate, std::move(whenOpen));
    app.m_pMainWnd = &dialog;
    return dialog.DoModal();
}

// A key as the modal loop sees it: posted to the control with the focus.
void PostKey(WORD key)
{
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
    ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000001);
}

TEST(ModalDialog, EndsWith1OnOkAnd2OnCancel)
{
    struct Case {
        const char* how;
        std::function<void(HWND)> action;
        INT_PTR result;
    };
    // The actions post instead of sending, so the script returns first and the modal loop itself
    // reads the keys and clicks.
    const Case cases[] = {
        {"Enter", [](HWND) { PostKey(VK_RETURN); }, IDOK},
        {"OK button", [](HWND dialog) { ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); }, IDOK},
        {"Esc", [](HWND) { PostKey(VK_ESCAPE); }, IDCANCEL},
        {"Cancel button", [](HWND dialog) { ::PostMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); },
         IDCANCEL},
        {"close request", [](HWND dialog) { ::PostMessageW(dialog, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // A dialog that ignores its action returns 99 from the guard, which matches no expected
        // result.
        EXPECT_EQ(RunDialog(kCentredTemplate, c.action), c.result) << c.how;
    }
}

TEST(ModalDialog, F1ReachesTheApplicationsHelpCommand)
{
    // CScriptedDialog binds no ID_HELP and only OnTestHelp ends a dialog with 77, so this result
    // shows that the command got as far as the application.
    EXPECT_EQ(RunDialog(kCentredTemplate, [](HWND) { PressKey(VK_F1); }), kHelpReached);
}

TEST(ModalDialog, ATemplateWithoutAPositionOpensCentredOnTheWorkArea)
{
    RECT window = {};
    RECT work = {};
    HWND focus = nullptr;
    RunDialog(kCentredTemplate, [&](HWND dialog) {
        ::GetWindowRect(dialog, &window);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
        work = monitor.rcWork;
        // GetFocus sees only the calling thread's focus, which works because the script runs on
        // the dialog's own thread.
        focus = ::GetFocus() == ::GetDlgItem(dialog, IDOK) ? ::GetFocus() : nullptr;
        ::EndDialog(dialog, IDOK);
    });
    const RECT centred = CentreRectInArea(window, work);
    // Without this, a script that never ran would pass the position checks, with every rectangle
    // still zero.
    EXPECT_GT(window.right - window.left, 0);
    EXPECT_EQ(window.left, centred.left);
    EXPECT_EQ(window.top, centred.top);
    EXPECT_NE(focus, nullptr) << "the focus is not on OK";
}

TEST(ModalDialog, ATemplateWithAPositionIsNotMoved)
{
    RECT window = {};
    RECT centred = {};
    RunDialog(kPlacedTemplate, [&](HWND dialog) {
        ::GetWindowRect(dialog, &window);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
        centred = CentreRectInArea(window, monitor.rcWork);
        ::EndDialog(dialog, IDOK);
    });
    EXPECT_NE(window.left, centred.left);
    // A bound and not an exact pixel, since template positions are in dialog units, which scale
    // with the font.
    EXPECT_LT(window.left, 200);
}

TEST(ModalDialog, HandlerResultsReachTheSender)
{
    LRESULT dragCursor = 0;
    LRESULT sum = 0;
    RunDialog(kCentredTemplate, [&](HWND dialog) {
        dragCursor = ::SendMessageW(dialog, WM_QUERYDRAGICON, 0, 0);  // returned by the procedure itself
        // 42 also differs from a bare TRUE, so a procedure that reported only "handled" would fail
        // here.
        sum = ::SendMessageW(dialog, kSum, 40, 2);                    // through DWLP_MSGRESULT
        ::EndDialog(dialog, IDOK);
    });
    EXPECT_EQ(dragCursor, reinterpret_cast<LRESULT>(kDragCursor));
    EXPECT_EQ(sum, 42);
}

TEST(ModalDialog, TheMainWindowReferenceIsClearedWhenTheWindowIsDestroyed)
{
    // RunDialog is not used, as both objects must still exist when they are examined. The dialog
    // object is alive at the checks, so its destructor cannot be what cleared the reference.
    CTestApp app;
    CScriptedDialog dialog(kCentredTemplate, [](HWND window) { ::EndDialog(window, IDOK); });
    app.m_pMainWnd = &dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace

// dialog_probe.exe: looks at a running Quorvane.exe from outside, as a user or an accessibility
// tool would, under the same Wine prefix and desktop.
//
//   dialog_probe inspect          the main dialog: report text, styles, buttons, icon, centring, focus
//   dialog_probe raised           the failure box ("Out of memory."), answered with Enter, then the
//                                 dialog as its template made it
//   dialog_probe help             F1 asks Windows Help for Quorvane.HLP; the box that says it is
//                                 missing is answered
//   dialog_probe close HOW        ends the dialog: HOW is enter, esc, ok (a click) or cancel (a click)
//   dialog_probe rect             prints the dialog's window rectangle: left top width height
//
// Every check prints a line; the exit status is 0 only when all of them held.
#include <cstdio>
#include <cstring>
#include <string>

#include <windows.h>

#include "tests/windows/icon_report.h"
#include "tests/windows/synthetic_input.h"

namespace {

constexpr wchar_t kCaption[] = L"Quorvane";
constexpr int kReportTextId = 1000;
constexpr wchar_t kReport[] =
    L"Format for '%m%d%y %H%M%S' = 123099 000000\n"
    L"Format for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n";
constexpr wchar_t kTemplateText[] = L"TODO: Place dialog controls here.";

int g_failures = 0;

void Check(bool held, const char* what)
{
    std::printf("%s: %s\n", held ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!held) {
        ++g_failures;
    }
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            out += "\\n";
        } else {
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// The window's text through WM_GETTEXT, which standard controls answer across processes.
std::wstring TextOf(HWND window)
{
    const auto length = static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

struct Search {
    bool mainDialog;  // the dialog with the report text, or else the failure message box
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    if (ClassOf(window) != L"#32770" || !::IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    if (std::wstring(caption) != kCaption) {
        return TRUE;
    }
    const bool hasReportText = ::GetDlgItem(window, kReportTextId) != nullptr;
    if (hasReportText == search->mainDialog) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Waits up to 30 s for a visible top-level dialog captioned "Quorvane".
HWND WaitForWindow(bool mainDialog)
{
    for (int attempt = 0; attempt < 300; ++attempt) {
        Search search = {mainDialog, nullptr};
        ::EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        ::Sleep(100);
    }
    return nullptr;
}

// --- the icon, asked from inside the dialog's process ---------------------------------------

quorvane::IconReport g_iconReport;
bool g_iconReplied = false;

LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->cbData == sizeof g_iconReport) {
            std::memcpy(&g_iconReport, data->lpData, sizeof g_iconReport);
            g_iconReplied = true;
        }
        return TRUE;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

std::wstring HookPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text = path;
    return text.substr(0, text.find_last_of(L'\\') + 1) + L"icon_hook.dll";
}

bool AskIcon(HWND dialog)
{
    g_iconReplied = false;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &ReplyProc;
    windowClass.lpszClassName = L"QuorvaneProbeReply";
    ::RegisterClassW(&windowClass);
    HWND reply = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
    HMODULE hook = ::LoadLibraryW(HookPath().c_str());
    auto procedure =
        hook != nullptr
            ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(::GetProcAddress(hook, "IconHookProc")))
            : nullptr;
    if (reply == nullptr || procedure == nullptr) {
        return false;
    }
    HHOOK installed =
        ::SetWindowsHookExW(WH_CALLWNDPROC, procedure, hook, ::GetWindowThreadProcessId(dialog, nullptr));
    if (installed == nullptr) {
        return false;
    }
    // The hook answers with a WM_COPYDATA, which is delivered while this call waits.
    ::SendMessageW(dialog, ::RegisterWindowMessageW(quorvane::kIconQueryMessage),
                   reinterpret_cast<WPARAM>(reply), 0);
    ::UnhookWindowsHookEx(installed);
    ::DestroyWindow(reply);
    return g_iconReplied;
}

// --- checks -------------------------------------------------------------------------------

void CheckButton(HWND dialog, int id, const wchar_t* text, LONG kind, const char* what)
{
    HWND button = ::GetDlgItem(dialog, id);
    const LONG style = button != nullptr ? ::GetWindowLongW(button, GWL_STYLE) : 0;
    Check(button != nullptr && ClassOf(button) == L"Button" && TextOf(button) == text &&
              (style & BS_TYPEMASK) == kind && ::IsWindowVisible(button) && (style & WS_TABSTOP) != 0,
          what);
}

void CheckFocusOnOk(HWND dialog)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const bool read = ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info) != FALSE;
    Check(read && info.hwndFocus == ::GetDlgItem(dialog, IDOK), "the keyboard focus is on OK");
}

void CheckCentred(HWND dialog)
{
    RECT window = {};
    ::GetWindowRect(dialog, &window);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    const LONG left = work.left + (work.right - work.left - width) / 2;
    const LONG top = work.top + (work.bottom - work.top - height) / 2;
    std::printf("   window %ld,%ld %ldx%ld; work area %ld,%ld-%ld,%ld\n", window.left, window.top, width,
                height, work.left, work.top, work.right, work.bottom);
    Check(window.left == left && window.top == top && width < work.right - work.left,
          "the dialog is centred on the work area of its monitor");
}

void CheckIcons(HWND dialog)
{
    const bool replied = AskIcon(dialog);
    Check(replied, "the icon hook answered from inside the dialog's process");
    if (replied) {
        const quorvane::IconReport& icon = g_iconReport;
        std::printf("   big icon %08X, small icon %08X, icon 128 %08X, %dx%d (system %dx%d)\n",
                    static_cast<unsigned>(icon.bigIcon), static_cast<unsigned>(icon.smallIcon),
                    static_cast<unsigned>(icon.resourceIcon), icon.width, icon.height, icon.systemWidth,
                    icon.systemHeight);
        Check(icon.bigIcon != 0 && icon.bigIcon == icon.resourceIcon,
              "the big icon is the executable's icon 128");
        Check(icon.smallIcon == icon.bigIcon, "the small icon is the same handle");
        Check(icon.width == icon.systemWidth && icon.height == icon.systemHeight,
              "the big icon has the system's large-icon size");
    }
}

int Inspect()
{
    HWND dialog = WaitForWindow(true);
    Check(dialog != nullptr, "a visible dialog (class #32770) captioned \"Quorvane\" with control 1000");
    if (dialog == nullptr) {
        return 1;
    }
    HWND text = ::GetDlgItem(dialog, kReportTextId);
    const std::wstring shown = TextOf(text);
    std::printf("   control 1000 shows \"%s\"\n", Narrow(shown).c_str());
    Check(ClassOf(text) == L"Static" && shown == kReport,
          "control 1000 is a static text showing the report exactly");

    const LONG style = ::GetWindowLongW(dialog, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(dialog, GWL_EXSTYLE);
    std::printf("   style 0x%08lX, extended style 0x%08lX\n", static_cast<unsigned long>(style),
                static_cast<unsigned long>(exStyle));
    Check((style & WS_CAPTION) == WS_CAPTION && (style & WS_POPUP) != 0,
          "the dialog is a popup with a caption");
    Check((style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0,
          "no system menu, no minimise box, no maximise box");
    Check((exStyle & WS_EX_APPWINDOW) != 0, "its own taskbar button (WS_EX_APPWINDOW)");

    CheckButton(dialog, IDOK, L"OK", BS_DEFPUSHBUTTON, "control 1 is the default push button \"OK\"");
    CheckButton(dialog, IDCANCEL, L"Cancel", BS_PUSHBUTTON, "control 2 is the push button \"Cancel\"");

    CheckIcons(dialog);
    CheckCentred(dialog);
    CheckFocusOnOk(dialog);
    return g_failures == 0 ? 0 : 1;
}

// Keys go to the foreground window, which the dialog is once it has opened.
bool WaitForForeground(HWND window)
{
    for (int attempt = 0; attempt < 50 && ::GetForegroundWindow() != window; ++attempt) {
        ::Sleep(100);
    }
    return ::GetForegroundWindow() == window;
}

// Waits up to 10 s until `window` is the foreground window, its thread has made it the active
// window (with the keyboard focus on `focus`, when one is named) and the thread reads its messages:
// an input sent from then on is read by that window, so it is sent once. The wait is for the
// window's state, never for a time.
bool WaitUntilReady(HWND window, HWND focus)
{
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    for (int attempt = 0; attempt < 100; ++attempt) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        DWORD_PTR answer = 0;
        if (::GetForegroundWindow() == window && ::GetGUIThreadInfo(thread, &info) != FALSE &&
            info.hwndActive == window && (focus == nullptr || info.hwndFocus == focus) &&
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0) {
            return true;
        }
        ::Sleep(100);
    }
    return false;
}

// Waits up to 10 s for the window to be destroyed.
bool WaitForClosed(HWND window)
{
    for (int attempt = 0; attempt < 100 && ::IsWindow(window); ++attempt) {
        ::Sleep(100);
    }
    return !::IsWindow(window);
}

// One click on the centre of a button that nothing covers, the point carried by every event.
bool ClickOnce(HWND button, const char* what)
{
    RECT rect = {};
    ::GetWindowRect(button, &rect);
    const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const bool uncovered = ::WindowFromPoint(centre) == button;
    Check(uncovered, what);
    if (!uncovered) {
        return false;
    }
    const bool sent = ClickAt(centre);
    // The system moves the pointer when it handles the events, which may be after SendInput has
    // returned: wait for the pointer to arrive.
    POINT pointer = {};
    ::GetCursorPos(&pointer);
    for (int attempt = 0; attempt < 100 && sent && !::PtInRect(&rect, pointer); ++attempt) {
        ::Sleep(100);
        ::GetCursorPos(&pointer);
    }
    std::printf("   clicked at %ld,%ld; the pointer is at %ld,%ld\n", centre.x, centre.y, pointer.x,
                pointer.y);
    Check(sent && ::PtInRect(&rect, pointer) != FALSE, "one click is sent, on the button");
    return sent;
}

// Ends the dialog with one input: a key once the dialog reads its keys with the focus on OK, or
// one click on a button. A dialog still open afterwards is a failure: no second input is sent.
int Close(const std::wstring& how)
{
    HWND dialog = WaitForWindow(true);
    Check(dialog != nullptr, "the dialog is open");
    if (dialog == nullptr) {
        return 1;
    }
    const bool key = how == L"enter" || how == L"esc";
    if (!key && how != L"ok" && how != L"cancel") {
        Check(false, "a known way to close: enter, esc, ok or cancel");
        return 1;
    }
    HWND ok = ::GetDlgItem(dialog, IDOK);
    const bool ready = WaitUntilReady(dialog, key ? ok : nullptr);
    Check(ready, key ? "the dialog is active in the foreground, reading its messages, the focus on OK"
                     : "the dialog is active in the foreground, reading its messages");
    if (!ready) {
        return 1;
    }
    if (key) {
        Check(PressKey(how == L"enter" ? VK_RETURN : VK_ESCAPE), "one key press is sent");
    } else {
        ClickOnce(::GetDlgItem(dialog, how == L"ok" ? IDOK : IDCANCEL), "nothing covers the button");
    }
    Check(WaitForClosed(dialog), "the dialog has closed after the one input");
    return g_failures == 0 ? 0 : 1;
}

// Whether one of the box's static texts reads `text`.
bool BoxSays(HWND box, const wchar_t* text)
{
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Static" && TextOf(child) == text) {
            return true;
        }
    }
    return false;
}

// Answers a message box with one click on its button `id` (IDOK, IDNO, ...), once the box reads
// its messages. A box without that button, or still open after the click, is a failure.
void AnswerBox(HWND box, int id, const char* what)
{
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Button") {
            std::printf("   the box has the button \"%s\" (%d)\n", Narrow(TextOf(child)).c_str(),
                        ::GetDlgCtrlID(child));
        }
    }
    HWND button = ::GetDlgItem(box, id);
    Check(button != nullptr && ::IsWindowVisible(button), what);
    if (button == nullptr) {
        return;
    }
    Check(WaitUntilReady(box, nullptr), "the box is active in the foreground, reading its messages");
    ClickOnce(button, "nothing covers the box's button");
    Check(WaitForClosed(box), "the box has closed after the one click");
}

int Raised()
{
    HWND box = WaitForWindow(false);
    Check(box != nullptr, "a message box captioned \"Quorvane\" opens");
    if (box == nullptr) {
        return 1;
    }
    Check(BoxSays(box, L"Out of memory."), "the box says \"Out of memory.\"");
    AnswerBox(box, IDOK, "the box has an OK button");

    HWND dialog = WaitForWindow(true);
    Check(dialog != nullptr, "the dialog opens after the box is closed");
    if (dialog != nullptr) {
        Check(TextOf(::GetDlgItem(dialog, kReportTextId)) == kTemplateText,
              "control 1000 still shows its template text");
        CheckIcons(dialog);
        CheckFocusOnOk(dialog);
    }
    return g_failures == 0 ? 0 : 1;
}

// A visible box, of any process, with a static text that holds `part`.
struct TextSearch {
    const wchar_t* part;
    HWND found;
};

BOOL CALLBACK VisitForText(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<TextSearch*>(context);
    if (ClassOf(window) != L"#32770" || !::IsWindowVisible(window)) {
        return TRUE;
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Static" && TextOf(child).find(search->part) != std::wstring::npos) {
            search->found = window;
            return FALSE;
        }
    }
    return TRUE;
}

HWND WaitForBoxSaying(const wchar_t* first, const wchar_t* second)
{
    for (int attempt = 0; attempt < 300; ++attempt) {
        for (const wchar_t* part : {first, second}) {
            TextSearch search = {part, nullptr};
            ::EnumWindows(&VisitForText, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) {
                return search.found;
            }
        }
        ::Sleep(100);
    }
    return nullptr;
}

// F1 in the dialog: the help request reaches the application, which asks Windows Help for
// Quorvane.HLP. Where Windows Help runs (Wine's winhlp32) it reports that it cannot find the file
// and offers to look for it, which is declined with its No button; where it cannot be started the
// application says "Failed to launch help.", answered with OK. The dialog is still open after.
int Help()
{
    HWND dialog = WaitForWindow(true);
    Check(dialog != nullptr, "the dialog is open");
    if (dialog == nullptr) {
        return 1;
    }
    const bool ready = WaitUntilReady(dialog, ::GetDlgItem(dialog, IDOK));
    Check(ready, "the dialog is active in the foreground, reading its messages, the focus on OK");
    if (!ready) {
        return 1;
    }
    Check(PressKey(VK_F1), "one key press is sent");
    HWND box = WaitForBoxSaying(L"\\Quorvane.HLP", L"Failed to launch help.");
    Check(box != nullptr, "F1 asks Windows Help for Quorvane.HLP beside the executable");
    if (box != nullptr) {
        const bool ours = BoxSays(box, L"Failed to launch help.");
        AnswerBox(box, ours ? IDOK : IDNO,
                  ours ? "the box has an OK button" : "Windows Help's box has a No button");
    }
    Check(WaitForWindow(true) == dialog && WaitForForeground(dialog),
          "the dialog is open again in the foreground");
    return g_failures == 0 ? 0 : 1;
}

int PrintRect()
{
    HWND dialog = WaitForWindow(true);
    if (dialog == nullptr) {
        return 1;
    }
    RECT rect = {};
    ::GetWindowRect(dialog, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"inspect") {
        return Inspect();
    }
    if (command == L"raised") {
        return Raised();
    }
    if (command == L"close" && argc > 2) {
        return Close(argv[2]);
    }
    if (command == L"help") {
        return Help();
    }
    if (command == L"rect") {
        return PrintRect();
    }
    std::fprintf(stderr, "usage: dialog_probe inspect | raised | help | close enter|esc|ok|cancel | rect\n");
    return 2;
}

// icon_hook.dll: a call-window-procedure hook that the dialog probe installs on the dialog's
// thread. The system loads it into the dialog's process, where WM_GETICON answers with the icons
// the dialog set (from another process Wine answers it with a null handle). On the probe's query
// message it reads the icons there and sends them back in WM_COPYDATA.
#include <windows.h>

#include "tests/windows/icon_report.h"

namespace {

std::int32_t BitmapSide(HBITMAP bitmap, bool height)
{
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) {
        return 0;
    }
    return height ? info.bmHeight : info.bmWidth;
}

std::uint32_t HandleValue(HANDLE handle)
{
    return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(handle));
}

void Reply(HWND dialog, HWND replyTo)
{
    quorvane::IconReport report = {};
    auto big = reinterpret_cast<HICON>(::SendMessageW(dialog, WM_GETICON, ICON_BIG, 0));
    auto small = reinterpret_cast<HICON>(::SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0));
    report.bigIcon = HandleValue(big);
    report.smallIcon = HandleValue(small);
    report.resourceIcon = HandleValue(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)));
    ICONINFO info = {};
    if (big != nullptr && ::GetIconInfo(big, &info)) {
        report.width = BitmapSide(info.hbmColor, false);
        report.height = BitmapSide(info.hbmColor, true);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
    report.systemWidth = ::GetSystemMetrics(SM_CXICON);
    report.systemHeight = ::GetSystemMetrics(SM_CYICON);

    COPYDATASTRUCT data = {};
    data.dwData = 1;
    data.cbData = sizeof report;
    data.lpData = &report;
    ::SendMessageW(replyTo, WM_COPYDATA, reinterpret_cast<WPARAM>(dialog), reinterpret_cast<LPARAM>(&data));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK IconHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT query = ::RegisterWindowMessageW(quorvane::kIconQueryMessage);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == query) {
            Reply(call->hwnd, reinterpret_cast<HWND>(call->wParam));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

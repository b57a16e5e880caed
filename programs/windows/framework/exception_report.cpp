/*
 * Turns the exception being handled into a sentence and shows it in a message box.
 * DescribeCurrentException rethrows it to sort it by type, and ReportCurrentException adds the
 * caption and catches whatever fails on the way.
 */
#include "programs/windows/framework/exception_report.h"

#include <new>

#include <quorvane/platform/failure.h>
#include "programs/windows/framework/win_app.h"

namespace {

// The exceptions describe themselves in ASCII.
std::wstring Widen(const std::string& ascii)
{
    std::wstring wide;
    for (const char c : ascii) {
        // Through unsigned char, so that a char above 127 is not sign-extended into a large
        // wchar_t.
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return wide;
}

}  // namespace

std::wstring DescribeCurrentException()
{
    try {
        throw;
    } catch (const quorvane::CException& failure) {
        return Widen(failure.Describe());
    } catch (const std::bad_alloc&) {
        return Widen(quorvane::CMemoryException().Describe());
    } catch (...) {
        return L"An unexpected error occurred.";
    }
}

void ReportCurrentException(HWND hOwner) noexcept
{
    try {
        const std::wstring text = DescribeCurrentException();
        CWinApp* app = CWinApp::Current();
        // A failure before InitNames may find the application still unnamed, so the caption is
        // then worked out from the executable's path.
        const std::wstring caption = app != nullptr && !app->m_strAppName.empty()
                                         ? app->m_strAppName
                                         : AppNameFromPath(GetModulePath(nullptr));
        ::MessageBoxW(hOwner, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // No memory even for the message: the failure can only be dropped here.
        ::MessageBoxW(hOwner, L"Out of memory.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
}

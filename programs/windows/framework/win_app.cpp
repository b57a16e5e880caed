/*
 * Keeps the pointer to the current application object and derives its names and help file from the
 * executable's path. The constructor registers the object; InitNames must run before
 * SetRegistryKey, which copies the application name, and before OnHelp, which uses the help path.
 */
#include "programs/windows/framework/win_app.h"

#include "programs/windows/framework/wnd.h"

namespace {

// Initialised as a constant, so it is already null before the constructor of a static application
// object sets it.
CWinApp* g_pApp = nullptr;

std::size_t FileNameStart(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// Where the extension of the file name starts, or the end of the path when it has none.
std::size_t ExtensionStart(const std::wstring& path)
{
    const std::size_t dot = path.find_last_of(L'.');
    // A dot in a directory name is no extension: in C:\v1.2\tool the dot is at 5 but the name
    // starts at 8, so the result is the path's length, 12.
    return dot == std::wstring::npos || dot < FileNameStart(path) ? path.size() : dot;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const wchar_t* pszAppName)
{
    if (pszAppName != nullptr) {
        m_strAppName = pszAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // A later application object may have taken the place; it stays registered.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

CWinApp* CWinApp::Current() noexcept
{
    return g_pApp;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::SetRegistryKey(const wchar_t* pszRegistryKey)
{
    m_strRegistryKey = pszRegistryKey;
    m_strProfileName = m_strAppName;
}

void CWinApp::OnHelp()
{
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    if (!::WinHelpW(owner, m_strHelpFilePath.c_str(), HELP_FINDER, 0)) {
        ::MessageBoxW(owner, L"Failed to launch help.", m_strAppName.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CWinApp::InitNames(const std::wstring& exePath)
{
    m_strExeName = AppNameFromPath(exePath);
    if (m_strAppName.empty()) {
        m_strAppName = m_strExeName;
    }
    m_strHelpFilePath = HelpFilePathFromPath(exePath);
}

std::wstring GetModulePath(HMODULE hModule)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(hModule, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so equality means try again with twice
        // the room. A failed call returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring AppNameFromPath(const std::wstring& path)
{
    const std::size_t start = FileNameStart(path);
    return path.substr(start, ExtensionStart(path) - start);
}

std::wstring HelpFilePathFromPath(const std::wstring& path)
{
    return path.substr(0, ExtensionStart(path)) + L".HLP";
}

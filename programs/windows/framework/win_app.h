// CWinApp: the application. Its one object is static; the framework's entry (entry.cpp) fills in
// the names taken from the executable, calls InitInstance and, when that returns false, runs the
// exit step and ends the process without a message loop.
#pragma once

#include <string>

#include <windows.h>

#include "programs/windows/framework/message_map.h"

class CWnd;

// The command of the help request (F1).
inline constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes the executable's file name without its extension.
    explicit CWinApp(const wchar_t* pszAppName = nullptr);
    ~CWinApp() override;

    // The application object of the process, or null before it is constructed.
    static CWinApp* Current() noexcept;

    virtual BOOL InitInstance();
    // The exit step: the application saves nothing. Returns the process exit status.
    virtual int ExitInstance();

    // Records the key name and sets the profile name to the application name; the registry
    // itself is never touched.
    void SetRegistryKey(const wchar_t* pszRegistryKey);

    // The help command: asks Windows Help for the help file beside the executable and says so
    // in a message box when that fails.
    void OnHelp();

    // The framework's own start-up work, before InitInstance: names and help-file path from the
    // executable's path.
    void InitNames(const std::wstring& exePath);

    CWnd* m_pMainWnd = nullptr;
    std::wstring m_strAppName;
    std::wstring m_strExeName;
    std::wstring m_strHelpFilePath;
    std::wstring m_strRegistryKey;
    std::wstring m_strProfileName;

    DECLARE_MESSAGE_MAP()
};

// The executable's full path (GetModuleFileNameW, without a length limit).
std::wstring GetModulePath(HMODULE hModule);
// "C:\dir\Quorvane.exe" -> "Quorvane": the file name without its extension.
std::wstring AppNameFromPath(const std::wstring& path);
// "C:\dir\Quorvane.exe" -> "C:\dir\Quorvane.HLP".
std::wstring HelpFilePathFromPath(const std::wstring& path);

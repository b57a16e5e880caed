// CWnd: a window of the framework, known by its handle, with message dispatch through the
// message maps.
#pragma once

#include <windows.h>

#include <quorvane/platform/wide_text.h>
#include "programs/windows/framework/message_map.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Clears the application's main-window reference when it still names this object, so the
    // reference never outlives it (as when a dialog's window was never created).
    ~CWnd() override;

    // Replaces the whole text of a child control (SetDlgItemTextW).
    void SetDlgItemText(int nID, const wchar_t* pszText);
    void SetDlgItemText(int nID, const quorvane::CWideText& text);

    // Commands this window's map does not bind go on to the application's map.
    BOOL OnCmdMsg(UINT nID, UINT nCode) override;

    // Runs the handler that the message map binds to a window message; false when none is
    // bound. WM_COMMAND goes through OnCmdMsg.
    bool OnWndMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    HWND m_hWnd = nullptr;
};

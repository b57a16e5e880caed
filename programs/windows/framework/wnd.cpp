/*
 * Routes window messages to the handlers bound in message maps. OnWndMsg passes WM_COMMAND to
 * OnCmdMsg, which tries the window's own map before the application's, and looks up other messages
 * with FindMessageEntry.
 */
#include "programs/windows/framework/wnd.h"

#include "programs/windows/framework/win_app.h"

CWnd::~CWnd()
{
    CWinApp* app = CWinApp::Current();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
}

void CWnd::SetDlgItemText(int nID, const wchar_t* pszText)
{
    ::SetDlgItemTextW(m_hWnd, nID, pszText);
}

void CWnd::SetDlgItemText(int nID, const quorvane::CWideText& text)
{
    SetDlgItemText(nID, reinterpret_cast<const wchar_t*>(text.c_str()));
}

BOOL CWnd::OnCmdMsg(UINT nID, UINT nCode)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode)) {
        return TRUE;
    }
    CWinApp* app = CWinApp::Current();
    // Without an application object the command counts as unhandled.
    return app != nullptr && app->OnCmdMsg(nID, nCode);
}

bool CWnd::OnWndMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    if (nMessage == WM_COMMAND) {
        // The low word of wParam holds the command or control number, the high word the
        // notification code.
        return OnCmdMsg(LOWORD(wParam), HIWORD(wParam)) != FALSE;
    }
    const MessageMapEntry* entry = FindMessageEntry(nMessage);
    if (entry == nullptr) {
        return false;
    }
    // The form says which member of pfn may be called. A Void handler leaves the result at 0 and
    // still counts as handled.
    switch (entry->form) {
    case HandlerForm::Void: (this->*entry->pfn.pfnVoid)(); break;
    case HandlerForm::Cursor: *pResult = reinterpret_cast<LRESULT>((this->*entry->pfn.pfnCursor)()); break;
    case HandlerForm::Message: *pResult = (this->*entry->pfn.pfnMessage)(wParam, lParam); break;
    case HandlerForm::Command: return false;
    }
    return true;
}

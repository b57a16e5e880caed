// CDialog: a modal dialog made from a template of the current resource module.
//
// OK ends it with IDOK (1) and Cancel with IDCANCEL (2); the system's dialog handling answers a
// close request as Cancel. A template that asks for no position of its own is centred on the
// work area of its monitor when the dialog first opens. F1 becomes the command ID_HELP, which
// goes on to the application's message map when the dialog binds no handler to it.
#pragma once

#include <windows.h>

#include "programs/windows/framework/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog until it ends and its window is destroyed. Returns the value it ended
    // with, or -1 when its window could not be created (no template, among others).
    virtual INT_PTR DoModal();
    // Called once the window and its controls exist, before the dialog is shown. Returns
    // nonzero to give the focus to the first control with a tab stop.
    virtual BOOL OnInitDialog();

protected:
    virtual void OnOK();
    virtual void OnCancel();
    // The normal dialog painting, for a derived OnPaint to fall back on.
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT HandleHelp(WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bCentre = false;
};

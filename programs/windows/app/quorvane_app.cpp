#include "programs/windows/app/quorvane_app.h"

#include <commctrl.h>

#include "programs/windows/ui/quorvane_dlg.h"

namespace quorvane {

BEGIN_MESSAGE_MAP(CQuorvaneApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No name of its own: the framework names the application after the executable.
CQuorvaneApp::CQuorvaneApp() = default;

CQuorvaneApp::~CQuorvaneApp() = default;

BOOL CQuorvaneApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    SetRegistryKey(L"Local AppWizard-Generated Applications");

    CQuorvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has ended: return false so that the framework ends the process instead of
    // running a message loop.
    return FALSE;
}

// The one application object.
CQuorvaneApp theApp;

}  // namespace quorvane

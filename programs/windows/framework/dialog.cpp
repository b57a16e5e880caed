/*
 * Runs a dialog template in the system's modal loop and feeds the window's messages into the
 * message map. DoModal passes the object's address as the creation parameter; DialogProc receives
 * it with WM_INITDIALOG, keeps it in DWLP_USER and looks it up there for later messages.
 * HandleInitDialog is reached through the map and calls the virtual OnInitDialog. DialogProc sets
 * m_hWnd at WM_INITDIALOG and clears it at WM_NCDESTROY.
 */
#include "programs/windows/framework/dialog.h"

#include <quorvane/platform/internal/resource_module.h>
#include "programs/windows/framework/dialog_template.h"
#include "programs/windows/framework/exception_report.h"
#include "programs/windows/framework/paint_dc.h"
#include "programs/windows/framework/win_app.h"
#include "programs/windows/framework/window_centring.h"

namespace {

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT nMessage)
{
    switch (nMessage) {
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_HELP, HandleHelp)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    const std::span<const std::byte> dialogTemplate = quorvane::internal::FindCurrentModuleResource(
        5, static_cast<std::uint16_t>(m_nIDTemplate));  // RT_DIALOG
    if (dialogTemplate.empty()) {
        return -1;
    }
    auto module = static_cast<HMODULE>(quorvane::internal::GetCurrentResourceModule());
    DialogTemplateHeader header;
    // Decided before the window exists, because HandleInitDialog reads m_bCentre while the call
    // below is still running. A header that cannot be read leaves the dialog uncentred.
    m_bCentre = ReadDialogTemplateHeader(dialogTemplate.data(), dialogTemplate.size(), &header) &&
                AsksForNoPosition(header);
    HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    return ::DialogBoxIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), parent,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    ::EndDialog(m_hWnd, IDOK);
}

void CDialog::OnCancel()
{
    ::EndDialog(m_hWnd, IDCANCEL);
}

void CDialog::OnPaint()
{
    // Beginning to paint erases the background; the controls paint themselves.
    CPaintDC dc(this);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // A failure in OnInitDialog is reported and the dialog still opens as its template made it.
    BOOL focusDefault = TRUE;
    try {
        focusDefault = OnInitDialog();
    } catch (...) {
        ReportCurrentException(m_hWnd);
    }
    // Centring follows OnInitDialog, so a size set there is already in place.
    if (m_bCentre) {
        CentreOnWorkArea(m_hWnd);
    }
    return focusDefault;
}

LRESULT CDialog::HandleHelp(WPARAM, LPARAM)
{
    // The result is ignored: F1 counts as handled even when no handler is bound to ID_HELP.
    OnCmdMsg(ID_HELP, 0);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        // Set before the message is dispatched below, since the handlers of WM_INITDIALOG already
        // use m_hWnd.
        dialog->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
    }
    auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;  // messages before WM_INITDIALOG take the system's handling
    }
    // The last message a window receives. The application's pointer is cleared because the dialog
    // object may not outlive DoModal's caller, and the zeroed DWLP_USER sends anything later to
    // the null check above.
    if (nMessage == WM_NCDESTROY) {
        CWinApp* app = CWinApp::Current();
        if (app != nullptr && app->m_pMainWnd == dialog) {
            app->m_pMainWnd = nullptr;
        }
        dialog->m_hWnd = nullptr;
        ::SetWindowLongPtrW(hWnd, DWLP_USER, 0);
        return FALSE;
    }
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = dialog->OnWndMsg(nMessage, wParam, lParam, &result);
    } catch (...) {
        // Nothing may unwind into the system's code: report and treat the message as handled.
        ReportCurrentException(hWnd);
        handled = true;
        result = 0;
    }
    if (!handled) {
        return FALSE;
    }
    // For these messages the return value is the result itself, as with the focus choice of
    // WM_INITDIALOG; for the others TRUE only says handled, and the result goes through
    // DWLP_MSGRESULT.
    if (ReturnsResultDirectly(nMessage)) {
        return static_cast<INT_PTR>(result);
    }
    ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

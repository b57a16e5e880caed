/*
 * Fills the main dialog with the report text and draws the application icon by hand while the
 * window is minimised. The constructor loads one icon handle, which OnInitDialog gives to the
 * window, OnPaint draws and OnQueryDragIcon returns.
 */
#include "programs/windows/ui/quorvane_dlg.h"

#include <quorvane/platform/internal/resource_module.h>
#include <quorvane/report/format_report.h>
#include "programs/windows/framework/paint_dc.h"
#include "programs/windows/ui/icon_position.h"
#include "programs/windows/ui/resource.h"

namespace quorvane {

BEGIN_MESSAGE_MAP(CQuorvaneDlg, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CQuorvaneDlg::CQuorvaneDlg() : CDialog(IDD_MAIN_DIALOG, nullptr)
{
    m_hAppIcon = ::LoadIconW(static_cast<HINSTANCE>(internal::GetCurrentResourceModule()),
                             MAKEINTRESOURCEW(IDI_APP_ICON));
}

// Icons from LoadIconW are shared and must not be destroyed, so the handle needs no release here.
CQuorvaneDlg::~CQuorvaneDlg() = default;

BOOL CQuorvaneDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hAppIcon));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hAppIcon));

    SetDlgItemText(IDC_REPORT_TEXT, BuildFormatReport());
    return TRUE;
}

// While minimised the dialog draws its icon centred in the client area; otherwise it paints as
// any dialog does.
void CQuorvaneDlg::OnPaint()
{
    if (::IsIconic(m_hWnd)) {
        // The paint context is made on this branch alone; otherwise CDialog::OnPaint handles the
        // whole message.
        CPaintDC dc(this);
        ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        const int cxIcon = ::GetSystemMetrics(SM_CXICON);
        const int cyIcon = ::GetSystemMetrics(SM_CYICON);
        RECT rect;
        ::GetClientRect(m_hWnd, &rect);
        // A client area 36 wide with a 32-pixel icon gives (36 - 32 + 1) / 2 = 2.
        const IconPosition at = CentreIcon(rect.left, rect.top, rect.right, rect.bottom, cxIcon, cyIcon);

        ::DrawIcon(dc.GetSafeHdc(), at.x, at.y, m_hAppIcon);
    } else {
        CDialog::OnPaint();
    }
}

// The system shows this while the user drags the minimised window.
HCURSOR CQuorvaneDlg::OnQueryDragIcon()
{
    // Windows lets icon and cursor handles stand in for each other, so the cast needs no
    // conversion.
    return static_cast<HCURSOR>(m_hAppIcon);
}

}  // namespace quorvane

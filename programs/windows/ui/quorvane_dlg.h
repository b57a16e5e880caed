// CQuorvaneDlg: the main dialog, which shows the format report.
#pragma once

#include <windows.h>

#include "programs/windows/framework/dialog.h"

namespace quorvane {

class CQuorvaneDlg : public CDialog {
public:
    CQuorvaneDlg();
    ~CQuorvaneDlg() override;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    HICON m_hAppIcon;
};

}  // namespace quorvane

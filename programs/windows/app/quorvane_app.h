// CQuorvaneApp: the application object. Its InitInstance runs the main dialog and returns false,
// so the process ends when the dialog does.
#pragma once

#include <windows.h>

#include "programs/windows/framework/win_app.h"

namespace quorvane {

class CQuorvaneApp : public CWinApp {
public:
    CQuorvaneApp();
    ~CQuorvaneApp() override;

protected:
    DECLARE_MESSAGE_MAP()

public:
    BOOL InitInstance() override;
};

}  // namespace quorvane

// The framework's entry: the wide GUI entry point (linked with -municode). The application
// object already exists, since the runtime constructs static objects before calling it.
#include <windows.h>

#include "programs/windows/framework/exception_report.h"
#include "programs/windows/framework/win_app.h"

extern "C" int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    CWinApp* app = CWinApp::Current();
    if (app == nullptr) {
        return 1;
    }
    try {
        app->InitNames(GetModulePath(nullptr));
        // The programs of this framework do their work inside InitInstance (a modal dialog) and
        // return false, so there is no message loop to enter afterwards.
        app->InitInstance();
    } catch (...) {
        ReportCurrentException(nullptr);
    }
    return app->ExitInstance();
}

// What the icon hook finds inside the dialog's process and sends back to the probe.
#pragma once

#include <cstdint>

#include <windows.h>

namespace quorvane {

// The registered message that makes the hook look; its wParam is the probe's reply window.
inline constexpr wchar_t kIconQueryMessage[] = L"Quorvane.Probe.IconQuery";

struct IconReport {
    std::uint32_t bigIcon;       // WM_GETICON ICON_BIG, as the dialog's own process sees it
    std::uint32_t smallIcon;     // WM_GETICON ICON_SMALL
    std::uint32_t resourceIcon;  // LoadIconW(the executable, MAKEINTRESOURCE(128))
    std::int32_t width;          // of the big icon's colour bitmap
    std::int32_t height;
    std::int32_t systemWidth;  // GetSystemMetrics(SM_CXICON), SM_CYICON
    std::int32_t systemHeight;
};

}  // namespace quorvane

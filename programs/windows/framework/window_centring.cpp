/*
 * Works out a centred rectangle by plain arithmetic, then moves a window there without resizing
 * it. CentreOnWorkArea reads the monitor's work area and the window's rectangle, and leaves the
 * window where it is if either query fails.
 */
#include "programs/windows/framework/window_centring.h"

namespace {

// An area starting at 100 with length 800 and a length of 301 gives 100 + 499 / 2 = 349.
LONG CentredStart(LONG areaStart, LONG areaLength, LONG length)
{
    return length >= areaLength ? areaStart : areaStart + (areaLength - length) / 2;
}

}  // namespace

RECT CentreRectInArea(const RECT& window, const RECT& area)
{
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    RECT centred;
    centred.left = CentredStart(area.left, area.right - area.left, width);
    centred.top = CentredStart(area.top, area.bottom - area.top, height);
    centred.right = centred.left + width;
    centred.bottom = centred.top + height;
    return centred;
}

void CentreOnWorkArea(HWND hWnd)
{
    MONITORINFO monitor = {};
    // GetMonitorInfoW needs the size set beforehand and fails without it.
    monitor.cbSize = sizeof monitor;
    RECT window;
    if (!::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !::GetWindowRect(hWnd, &window)) {
        return;
    }
    const RECT centred = CentreRectInArea(window, monitor.rcWork);
    ::SetWindowPos(hWnd, nullptr, centred.left, centred.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

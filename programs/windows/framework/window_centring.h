// Centring a window on the work area of its monitor.
#pragma once

#include <windows.h>

// The rectangle of `window`'s size centred in `area`, halves truncated toward zero; a window
// larger than the area keeps to the area's left or top edge.
RECT CentreRectInArea(const RECT& window, const RECT& area);

// Moves hWnd to the centre of its monitor's work area.
void CentreOnWorkArea(HWND hWnd);

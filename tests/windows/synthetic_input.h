// Input as the user gives it, through the system's input queue: keys reach the foreground window,
// a click the window under the pointer. Each call sends its events in one piece, so that no other
// input comes between them, and tells whether the system took all of them.
#pragma once

#include <windows.h>

inline bool PressKey(WORD key)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return ::SendInput(2, input, sizeof(INPUT)) == 2;
}

// A left click at a point of the screen. Every event carries the point, in the normalised
// coordinates of absolute input (0 to 65535 over the primary screen), so the press and the
// release land there whatever the pointer did before.
inline bool ClickAt(POINT point)
{
    const LONG width = ::GetSystemMetrics(SM_CXSCREEN);
    const LONG height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The smallest normalised value that maps back to the pixel: pixel = value * size / 65536.
    const LONG x = (point.x * 65536 + width - 1) / width;
    const LONG y = (point.y * 65536 + height - 1) / height;
    const DWORD where = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT input[3] = {};
    const DWORD flags[3] = {where, where | MOUSEEVENTF_LEFTDOWN, where | MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        input[i].type = INPUT_MOUSE;
        input[i].mi.dx = x;
        input[i].mi.dy = y;
        input[i].mi.dwFlags = flags[i];
    }
    return ::SendInput(3, input, sizeof(INPUT)) == 3;
}

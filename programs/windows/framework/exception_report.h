// The framework's answer to an exception that leaves a message handler or the start-up: a
// standard message box captioned with the application name.
#pragma once

#include <string>

#include <windows.h>

// The sentence for the exception being handled; call it only inside a catch block.
std::wstring DescribeCurrentException();

// Shows DescribeCurrentException() in a message box owned by hOwner; call it only inside a
// catch block. Never throws.
void ReportCurrentException(HWND hOwner) noexcept;

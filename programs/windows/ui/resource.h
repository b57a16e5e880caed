// Resource and control numbers of the program, shared by the resource script and the code.
#pragma once

#define IDD_MAIN_DIALOG 102
#define IDI_APP_ICON 128
#define IDC_REPORT_TEXT 1000

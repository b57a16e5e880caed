// quorvane on Linux: prints the format report on standard output. It reads no command line.
#include <cstdio>

#include <quorvane/report/format_report.h>
#include "programs/console/console_report.h"

int main()
{
    return quorvane::PrintReport(&quorvane::BuildFormatReport, stdout, stderr);
}

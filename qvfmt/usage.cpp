#include "qvfmt/usage.h"

namespace quorvane {

namespace {

constexpr std::string_view kUsage =
    "usage: qvfmt [--days D | --date \"YYYY-MM-DD HH:MM:SS\"] [--status valid|invalid|null] [--direct] "
    "[--trace] PATTERN...\n"
    "       qvfmt --tm S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST [--capacity N] PATTERN...\n"
    "       qvfmt --batch\n"
    "       qvfmt --help | -h | --version\n";

constexpr std::string_view kHelp =
    "qvfmt formats a date-time value, or a raw tm record, by strftime-style patterns and prints\n"
    "each text on a line of its own, in UTF-8.\n"
    "\n"
    "usage: qvfmt [--days D | --date \"YYYY-MM-DD HH:MM:SS\"] [--status valid|invalid|null] [--direct] "
    "[--trace] PATTERN...\n"
    "       qvfmt --tm S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST [--capacity N] PATTERN...\n"
    "       qvfmt --batch\n"
    "       qvfmt --help | -h | --version\n"
    "\n"
    "The value (without one: the zero value, day count +0.0, valid):\n"
    "  --days D        an OLE Automation day count (days from 1899-12-30 00:00:00, the fraction being\n"
    "                  the time of day), in decimals, or \"-0\", \"nan\", \"inf\", \"-inf\"; status valid\n"
    "  --date \"YYYY-MM-DD HH:MM:SS\"\n"
    "                  the value that SetFields makes of these fields; valid when they convert to a\n"
    "                  day count and back unchanged, else invalid (it starts from the zero value, so a\n"
    "                  refused date keeps day count 0 and the routine takes the zero path)\n"
    "  --status S      puts status valid, invalid or null on the value afterwards\n"
    "  --direct        formats with CAutomationDate::Format instead of the routine FormatDateTime\n"
    "  --trace         prints the stages for each pattern: the value, the path taken (zero or direct),\n"
    "                  the working pattern and the substitute date on the zero path, the engine's\n"
    "                  result, errno and invalid-argument reports, and the text\n"
    "\n"
    "The engine alone:\n"
    "  --tm S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST\n"
    "                  calls FormatTimeFields on this tm record (tm_mon from 0, tm_year from 1900)\n"
    "  --capacity N    the buffer's capacity in characters, 0 to 4294967295 (default 256), handed to\n"
    "                  the engine as it stands\n"
    "\n"
    "A failing engine call, in either mode (also the one inside Format), prints its empty line and,\n"
    "on standard error, the pattern and the errno name; a --date that SetFields refuses is named on\n"
    "standard error too. The exit status is then 1; the other patterns are still formatted.\n"
    "\n"
    "--version prints the program's name and version.\n"
    "\n"
    "Arguments that begin with \"--\", and \"-h\", are options; after a lone \"--\" every argument is a\n"
    "pattern (so \"--\" \"-h\" formats the text -h). An option's value may also follow it after \"=\"\n"
    "in the same argument: --days=2 is --days 2.\n"
    "\n"
    "--batch reads JSON Lines on standard input and writes one JSON object per line, in order:\n"
    "  {\"tm\": [sec,min,hour,mday,mon,year,wday,yday,isdst] or null, \"pattern\": S or null, \"capacity\": "
    "N}\n"
    "      -> {\"text\": S, \"result\": N, \"errno\": \"EINVAL\"|\"ERANGE\"|\"EILSEQ\"|\"ENOMEM\"|null, "
    "\"reports\": N}\n"
    "  {\"days\": N or \"nan\"|\"inf\"|\"-inf\"|\"-0\", \"status\": S, \"route\": \"routine\"|\"direct\", "
    "\"pattern\": S or null}\n"
    "  {\"date\": [year,month,day,hour,minute,second], ...the same keys}\n"
    "      -> {\"text\": S, \"status\": S, \"days\": N} (the status before formatting, the day count\n"
    "         after SetFields or as given, reading back to the same double),\n"
    "         or {\"exception\": \"COleException\", \"scode\": \"0x80070057\"}\n"
    "         or {\"exception\": \"CMemoryException\"}\n"
    "         (FormatDateTime takes its pattern as text: an absent pattern goes only \"route\": \"direct\")\n"
    "  {\"report\": true} -> {\"text\": the whole report}\n"
    "  any other line, or one over 16777216 bytes -> {\"error\": message with the column}\n"
    "Strings are UTF-16 code units; every non-ASCII and control character is written as \\uXXXX.\n"
    "\n"
    "Exit status: 0 done, 1 a call failed, the output could not be written or (--batch) the input\n"
    "could not be read (\"qvfmt: standard input cannot be read: it is a directory\"), 2 bad usage.\n"
    "A closed reader of the output (qvfmt --batch | head -1) ends qvfmt at once and quietly, as\n"
    "SIGPIPE does (status 141, also on Windows).\n";

}  // namespace

std::string_view UsageText()
{
    return kUsage;
}

std::string_view HelpText()
{
    return kHelp;
}

}  // namespace quorvane

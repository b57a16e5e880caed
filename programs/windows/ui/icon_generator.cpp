// Writes the application icon: icon_generator <path of quorvane.ico>.
#include <cstdio>
#include <fstream>

#include "programs/windows/ui/icon_file.h"

// Builds the whole icon in memory before it opens the output, and returns 2 for a wrong argument
// count, 1 for a failed write.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_generator <output.ico>\n");
        return 2;
    }
    const std::vector<std::uint8_t> file = quorvane::MakeAppIconFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so the single test below catches a failure to open, write or
    // flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "icon_generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

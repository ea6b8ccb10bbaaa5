// Compiles the track data files into the intro's binary track table.
// Usage: trackc ORDER_FILE OUTPUT KEY_FILE...

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "TableWriter.h"
#include "cli/ToolOptions.h"
#include "TrackSource.h"

int main(int argc, char** argv)
{
    const ToolUsage tool{"trackc", "usage: trackc ORDER_FILE OUTPUT KEY_FILE...\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    if (argc < 4 || std::any_of(argv + 1, argv + argc, isOption)) return usageError(tool, "");
    const std::string output = argv[2];
    try {
        const auto tracks = readTrackSources(argv[1], std::vector<std::string>(argv + 3, argv + argc));
        const std::string table = encodeTrackTable(tracks);

        // Written aside and renamed, so a failed run leaves no half table.
        const std::string partial = output + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(table.data(), static_cast<std::streamsize>(table.size()));
            if (!out.flush()) throw std::runtime_error(partial + ": cannot be written");
        }
        if (std::rename(partial.c_str(), output.c_str()) != 0)
            throw std::runtime_error(output + ": cannot be written");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

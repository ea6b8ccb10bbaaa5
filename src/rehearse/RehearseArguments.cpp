#include "rehearse/RehearseArguments.h"

#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

const char* const rehearseUsage =
    "usage: orvalle34-rehearse [--from ROW] [--loop FROM:TO] [--data DIR] [--size WxH]\n";

namespace {

// A loop starts on a row the show draws and ends by the show's end at the latest.
RowSpan parseSpan(const std::string& text, double endRow)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("not a FROM:TO range: " + text);
    const RowSpan span{parseShownRow(text.substr(0, colon), endRow),
                       parseRowArgument(text.substr(colon + 1))};
    if (span.to <= span.from) throw std::invalid_argument("the loop must end after it starts: " + text);
    if (span.to > endRow) requireShownRow(span.to, endRow);
    return span;
}

void parseSize(const std::string& text, int& width, int& height)
{
    std::istringstream in(text);
    char x = 0;
    if (!(in >> width >> x >> height) || !in.eof() || x != 'x' || width < 160 || height < 90 ||
        width > 7680 || height > 4320)
        throw std::invalid_argument("not a window size from 160x90 to 7680x4320: " + text);
}

}  // namespace

RehearseArguments parseRehearseArguments(int argc, char** argv, const std::string& defaultDataDir)
{
    RehearseArguments arguments;
    arguments.dataDir = defaultDataDir;
    const double endRow = showEndRow();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--from") {
            arguments.fromRow = parseShownRow(value, endRow);
        } else if (option == "--loop") {
            arguments.loop = parseSpan(value, endRow);
        } else if (option == "--data") {
            arguments.dataDir = value;
        } else if (option == "--size") {
            parseSize(value, arguments.windowWidth, arguments.windowHeight);
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return arguments;
}

void requireTracksFolder(const std::string& dataDir)
{
    const std::filesystem::path tracks = std::filesystem::path(dataDir) / "tracks";
    std::error_code error;
    const bool found = std::filesystem::is_directory(tracks, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw std::invalid_argument(tracks.string() + ": " + error.message());
    if (!found) throw std::invalid_argument("no tracks folder in " + dataDir);
}

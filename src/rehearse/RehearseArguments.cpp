/*
 * Turns the command line into checked arguments and tests the data folder before a window opens.
 * Rows are checked against the show's end, which is fetched first, so a failure there surfaces
 * whatever options were given. Bad input is raised as std::invalid_argument.
 */
#include "rehearse/RehearseArguments.h"

#include "cli/ToolOptions.h"
#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"

#include <cmath>
#include <filesystem>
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
    // "1552:1616" passes; "1552:1552" is refused, as an empty loop would have no row to play.
    if (span.to <= span.from) throw std::invalid_argument("the loop must end after it starts: " + text);
    // The end row itself is allowed because a loop stops before its end; only a later one goes to
    // requireShownRow() for its error.
    if (span.to > endRow) requireShownRow(span.to, endRow);
    return span;
}

}  // namespace

RehearseArguments parseRehearseArguments(int argc, char** argv, const std::string& defaultDataDir)
{
    RehearseArguments arguments;
    arguments.dataDir = defaultDataDir;
    const double endRow = showEndRow();
    for (const auto& [option, value] : readOptions(argc, argv, {"--from", "--loop", "--data", "--size"})) {
        if (option == "--from")
            arguments.fromRow = parseShownRow(value, endRow);
        else if (option == "--loop")
            arguments.loop = parseSpan(value, endRow);
        else if (option == "--data")
            arguments.dataDir = value;
        else
            arguments.window = parseFrameSize(value, {160, 90}, {4 * screenWidth, 4 * screenHeight});
    }
    return arguments;
}

void requireTracksFolder(const std::string& dataDir)
{
    const std::filesystem::path tracks = std::filesystem::path(dataDir) / "tracks";
    // The error_code form keeps is_directory() from throwing filesystem_error, which is not an
    // invalid_argument.
    std::error_code error;
    const bool found = std::filesystem::is_directory(tracks, error);
    // A missing path gets the plain message below; other failures, such as denied access, carry
    // the system's reason.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw std::invalid_argument(tracks.string() + ": " + error.message());
    if (!found) throw std::invalid_argument("no tracks folder in " + dataDir);
}

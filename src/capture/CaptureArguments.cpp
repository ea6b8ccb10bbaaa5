/*
 * Turns the capture tool's command line into a CaptureArguments and refuses what does not fit
 * together. Values are converted one at a time as the options come, while the checks that involve
 * several options wait until the loop has seen them all, so the order on the command line does not
 * matter. Refusals here are thrown as std::invalid_argument.
 */
#include "capture/CaptureArguments.h"

#include "cli/ToolOptions.h"
#include "sync/RowArgument.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

const char* const captureUsage = "usage: orvalle34-capture --out FILE.mp4|FILE.webm [--size "
                                 "1920x1080|1280x720|3840x2160] [--from ROW] [--to ROW]\n"
                                 "                         [--upload]\n";

namespace {

// The archive's size, the small video's and the 4K master's.
FrameSize parseSize(const std::string& text)
{
    constexpr FrameSize small{1280, 720};
    constexpr FrameSize master{2 * screenWidth, 2 * screenHeight};
    const FrameSize size = parseFrameSize(text, smallestFrame, master);
    // parseFrameSize() gets only a lower and an upper bound, so a size between them, such as
    // 1600x900, has to be refused here.
    if (size != FrameSize{} && size != small && size != master)
        throw std::invalid_argument("unsupported size " + text + " (1920x1080, 1280x720 or 3840x2160)");
    return size;
}

Container containerFor(const std::string& file)
{
    // Only the last ending counts and its case matters: "a.webm.mp4" is an MP4, "a.MP4" is
    // refused.
    const std::string extension = std::filesystem::path(file).extension().string();
    if (extension == ".mp4") return Container::Mp4;
    if (extension == ".webm") return Container::WebM;
    throw std::invalid_argument("the output file must end in .mp4 or .webm: " + file);
}

}  // namespace

CaptureArguments parseCaptureArguments(int argc, char** argv)
{
    CaptureArguments arguments;
    // An option added to these lists needs its own branch below, or the final else would take its
    // value for the --to row.
    for (const auto& [option, value] :
         readOptions(argc, argv, {"--out", "--size", "--from", "--to"}, {"--upload"})) {
        if (option == "--upload")
            arguments.upload = true;
        else if (option == "--out")
            arguments.out = value;
        else if (option == "--size")
            arguments.size = parseSize(value);
        else if (option == "--from")
            arguments.fromRow = parseRowArgument(value);
        else
            arguments.toRow = parseRowArgument(value);
    }
    // Checked before the container, so that a missing --out is not reported as a wrong ending.
    if (arguments.out.empty()) throw std::invalid_argument("--out is missing");
    arguments.container = containerFor(arguments.out);
    if (arguments.upload && arguments.container != Container::Mp4)
        throw std::invalid_argument("--upload writes an MP4: the output file must end in .mp4");
    // Equal rows pass. A row that was not given takes part with its default.
    if (arguments.toRow < arguments.fromRow) throw std::invalid_argument("--to comes before --from");
    return arguments;
}

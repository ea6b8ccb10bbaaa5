#include "capture/CaptureArguments.h"

#include "sync/RowArgument.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

const char* const captureUsage = "usage: orvalle34-capture --out FILE.mp4|FILE.webm [--size "
                                 "1920x1080|1280x720|3840x2160] [--from ROW] [--to ROW]\n"
                                 "                         [--upload]\n";

namespace {

FrameSize parseSize(const std::string& text)
{
    if (text == "1920x1080") return {1920, 1080};
    if (text == "1280x720") return {1280, 720};
    if (text == "3840x2160") return {3840, 2160};
    throw std::invalid_argument("unsupported size " + text + " (1920x1080, 1280x720 or 3840x2160)");
}

Container containerFor(const std::string& file)
{
    const std::string extension = std::filesystem::path(file).extension().string();
    if (extension == ".mp4") return Container::Mp4;
    if (extension == ".webm") return Container::WebM;
    throw std::invalid_argument("the output file must end in .mp4 or .webm: " + file);
}

}  // namespace

CaptureArguments parseCaptureArguments(int argc, char** argv)
{
    CaptureArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--upload") {
            arguments.upload = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--out") {
            arguments.out = value;
        } else if (option == "--size") {
            arguments.size = parseSize(value);
        } else if (option == "--from") {
            arguments.fromRow = parseRowArgument(value);
        } else if (option == "--to") {
            arguments.toRow = parseRowArgument(value);
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    if (arguments.out.empty()) throw std::invalid_argument("--out is missing");
    arguments.container = containerFor(arguments.out);
    if (arguments.upload && arguments.container != Container::Mp4)
        throw std::invalid_argument("--upload writes an MP4: the output file must end in .mp4");
    if (arguments.toRow < arguments.fromRow) throw std::invalid_argument("--to comes before --from");
    return arguments;
}

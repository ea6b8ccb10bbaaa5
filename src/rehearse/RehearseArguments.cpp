#include "rehearse/RehearseArguments.h"

#include "sync/RowArgument.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

const char* const rehearseUsage =
    "usage: orvalle34-rehearse [--from ROW] [--loop FROM:TO] [--data DIR] [--size WxH]\n";

namespace {

RowSpan parseSpan(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("not a FROM:TO range: " + text);
    const RowSpan span{parseRowArgument(text.substr(0, colon)), parseRowArgument(text.substr(colon + 1))};
    if (span.to <= span.from) throw std::invalid_argument("the loop must end after it starts: " + text);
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
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--from") {
            arguments.fromRow = parseRowArgument(value);
        } else if (option == "--loop") {
            arguments.loop = parseSpan(value);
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

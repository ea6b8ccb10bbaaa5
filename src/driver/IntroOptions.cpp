/*
 * Reads the command line in one pass, where each option may take the word after it, and builds the
 * usage text. Every mistake leaves as std::invalid_argument with a message meant for the user.
 */
#include "driver/IntroOptions.h"

#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string_view>

namespace {

constexpr FrameSize largestWindow{7680, 4320};

int parseDisplayNumber(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // strtol alone would accept "+2" and stop quietly at the x of "2x"; both are refused here, as
    // is anything outside 1 to 99.
    if (text.empty() || text[0] == '+' || *end != '\0' || errno != 0 || number < 1 || number > 99)
        throw std::invalid_argument("not a display number: " + text);
    return static_cast<int>(number);
}

// A lone "-" is not an option word.
bool isOptionWord(std::string_view word)
{
    return word.size() > 1 && word.front() == '-';
}

}  // namespace

IntroOptions parseIntroOptions(int argc, char** argv)
{
    IntroOptions options;
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (!isOptionWord(name)) throw std::invalid_argument("unexpected argument " + name);
        if (!seen.insert(name).second) throw std::invalid_argument(name + " is given twice");
        // Takes the next word whatever it looks like and moves i past it: "--display --loop" is
        // refused because "--loop" is not a number.
        const auto value = [&] {
            if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
            return std::string(argv[++i]);
        };
        if (name == "--window") {
            options.mode = ScreenMode::Window;
            // The size is optional, so the next word is taken only if it is not an option:
            // "--window --loop" keeps 1280x720 and leaves --loop for the next turn.
            if (i + 1 < argc && !isOptionWord(argv[i + 1]))
                options.windowSize = parseFrameSize(argv[++i], smallestFrame, largestWindow);
        } else if (name == "--borderless") {
            options.mode = ScreenMode::Borderless;
        } else if (name == "--display") {
            options.display = parseDisplayNumber(value());
        } else if (name == "--loop") {
            options.loop = true;
        } else if (name == "--from") {
            options.fromRow = parseShownRow(value(), showEndRow());
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    // Checked after the loop, so the order of the two does not matter; otherwise the later one
    // would silently set the mode.
    if (seen.count("--window") && seen.count("--borderless"))
        throw std::invalid_argument(
            "--window and --borderless cannot be combined: choose a window or the whole "
            "display");
    return options;
}

std::string introUsage(const std::string& program)
{
    return "usage: " + program +
           " [--window [WxH] | --borderless] [--display N] [--loop] [--from ROW]\n"
           "Plays the show full screen in a 1920x1080 video mode, once, then ends.\n"
           "  --window [WxH]  in a resizable window, 1280x720 unless a size is given\n"
           "  --borderless    full screen at the display's own size, without changing its\n"
           "                  video mode: best on a projector, which then need not re-sync\n"
           "  --display N     on display N, counted from 1 as --help lists them\n"
           "  --loop          after the closing slide, again from the start, until Escape\n"
           "  --from ROW      the first pass from ROW (0 up to " +
           std::to_string(static_cast<int>(showEndRow())) +
           ", where the show ends)\n"
           "  --help, --version\n";
}

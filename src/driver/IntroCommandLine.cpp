/*
 * Turns the arguments into options or an exit status, telling the user about any refusal. Parsing
 * comes first; the displays are then listed only if the options need one.
 */
#include "driver/IntroCommandLine.h"

#include "cli/ToolOptions.h"
#include "driver/Displays.h"
#include "driver/StartupFailure.h"

#include <stdexcept>
#include <string_view>

namespace {

int refuse(const std::string& program, const std::string& reason, const std::string& after = {})
{
    tellUser(program + ": " + reason + "\n" + introUsage(program) + after, UserMessage::Refusal);
    return 2;
}

}  // namespace

std::variant<IntroOptions, int> readIntroCommandLine(int argc, char** argv, const std::string& program)
{
    // Looked for before parsing, so help wins over mistakes elsewhere: "--display 0 --help" prints
    // the help and returns 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help" || word == "-h") {
            tellUser(introUsage(program) + displaysText(listDisplays()), UserMessage::Answer);
            return 0;
        }
        if (word == "--version") {
            tellUser(program + " " + std::string(releaseVersion()) + "\n", UserMessage::Answer);
            return 0;
        }
    }
    IntroOptions options;
    try {
        options = parseIntroOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        return refuse(program, error.what());
    }
    // Only a numbered display or a borderless window needs an area from the list.
    if (options.display == 0 && options.mode != ScreenMode::Borderless) return options;
    const std::vector<DisplayArea> displays = listDisplays();
    const int chosen = options.display == 0 ? 1 : options.display;
    // Numbers count from 1, the list from 0: with two displays, 2 takes displays[1] and 3 is
    // refused.
    if (chosen <= static_cast<int>(displays.size())) {
        options.displayArea = displays[chosen - 1];
        return options;
    }
    // Borderless on no display at all fails as any window does.
    if (options.display == 0) return options;
    return refuse(program, "there is no display " + std::to_string(chosen), displaysText(displays));
}

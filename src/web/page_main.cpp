// The intro in a web page. The page's script calls main when the viewer
// starts the show, or at once for a still frame:
//   --row R    the frame at row R as the frame tool draws it, without sound
//   --from R   the show with its tune from row R on
//   --timer N  N frames a second on a timer instead of the display's refresh
//              (headless browsers under virtual time run no refresh)
#include "cli/ToolOptions.h"
#include "offscreen/FrameGrabber.h"
#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"
#include "web/PageBridge.h"
#include "web/PageShow.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct PageArguments {
    std::optional<double> row;
    double from = 0.0;
    int timerRate = 0;  // 0: the display's refresh
};

// Rows are read as the frame tool reads them. Throws std::invalid_argument
// with a message for the viewer.
PageArguments parseArguments(int argc, char** argv)
{
    PageArguments arguments;
    const double endRow = showEndRow();
    bool fromGiven = false;
    for (const auto& [option, value] : readOptions(argc, argv, {"--timer", "--row", "--from"})) {
        if (option == "--timer") {
            arguments.timerRate = std::atoi(value.c_str());
        } else if (option == "--row") {
            if (arguments.row) throw std::invalid_argument("one row at a time, not " + value + " as well");
            arguments.row = parseShownRow(value, endRow);
        } else {
            if (fromGiven) throw std::invalid_argument("one row to start from, not " + value + " as well");
            arguments.from = parseShownRow(value, endRow);
            fromGiven = true;
        }
    }
    if (arguments.row && fromGiven)
        throw std::invalid_argument("a still row or a row to start from, not both");
    return arguments;
}

// A word as the page wrote it before escaping its line breaks, nulls and backslashes.
std::string unescaped(const std::string& line)
{
    std::string word;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            word += line[i];
            continue;
        }
        const char next = line[++i];
        word += next == 'n' ? '\n' : next == '0' ? '\0' : next;
    }
    return word;
}

}  // namespace

// What the page asks on load, before the viewer clicks play: why the
// arguments it will start the show with cannot be run, or nothing when they
// can. They come one to a line, escaped, so that no value passes for several.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pageRefusal(const char* lines)
{
    static std::string refusal;
    std::vector<std::string> words{"index"};
    std::istringstream text(lines);
    for (std::string line; std::getline(text, line);) words.push_back(unescaped(line));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    try {
        parseArguments(static_cast<int>(argv.size()), argv.data());
        refusal.clear();
    } catch (const std::exception& failure) {
        refusal = failure.what();
    }
    return refusal.c_str();
}

namespace {

void showStill(FrameGrabber& grabber, double row)
{
    if (!grabber.drawSettled(row)) {
        pageMessage("the show has ended before that row");
        return;
    }
    EndDrawing();
    pageFrameShown(row);
}

void showFrame(void* show)
{
    static_cast<PageShow*>(show)->frame();
}

}  // namespace

int main(int argc, char** argv)
{
    // Everything below lives on main's stack for the page's lifetime: the
    // browser's loop takes over without unwinding it.
    PageArguments arguments;
    std::optional<FrameGrabber> grabber;
    std::optional<PageShow> show;
    try {
        arguments = parseArguments(argc, argv);
        if (arguments.row)
            grabber.emplace();
        else
            show.emplace(arguments.from);
    } catch (const std::exception& failure) {
        pageMessage(failure.what());
        return 1;
    }
    if (grabber) {
        showStill(*grabber, *arguments.row);
        emscripten_exit_with_live_runtime();
    }
    emscripten_set_main_loop_arg(showFrame, &*show, arguments.timerRate, 1);
    return 0;
}

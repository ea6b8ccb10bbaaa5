// The intro in a web page. The page's script calls main when the viewer
// starts the show, or at once for a still frame:
//   --row R    the frame at row R as the frame tool draws it, without sound
//   --from R   the show with its tune from row R on
//   --timer N  N frames a second on a timer instead of the display's refresh
//              (headless browsers under virtual time run no refresh)
#include "driver/RaylibException.h"
#include "offscreen/FrameGrabber.h"
#include "web/PageBridge.h"
#include "web/PageShow.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct PageArguments {
    std::optional<std::string> row;
    std::string from = "0";
    int timerRate = 0;  // 0: the display's refresh
};

PageArguments parseArguments(int argc, char** argv)
{
    PageArguments arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timer") == 0 && i + 1 < argc) arguments.timerRate = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--row") == 0 && i + 1 < argc) arguments.row = argv[++i];
        if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc) arguments.from = argv[++i];
    }
    return arguments;
}

std::optional<double> parseRow(const std::string& text)
{
    char* end = nullptr;
    const double row = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(row)) return std::nullopt;
    return row;
}

void showStill(FrameGrabber& grabber, const std::string& text)
{
    const std::optional<double> row = parseRow(text);
    if (!row) {
        pageMessage(("not a row: " + text).c_str());
        return;
    }
    if (!grabber.drawSettled(*row)) {
        pageMessage(("the show has ended before row " + text).c_str());
        return;
    }
    EndDrawing();
    pageFrameShown(*row);
}

void showFrame(void* show)
{
    static_cast<PageShow*>(show)->frame();
}

}  // namespace

int main(int argc, char** argv)
{
    const PageArguments arguments = parseArguments(argc, argv);
    // Everything below lives on main's stack for the page's lifetime: the
    // browser's loop takes over without unwinding it.
    std::optional<FrameGrabber> grabber;
    std::optional<PageShow> show;
    const std::optional<double> from = parseRow(arguments.from);
    if (!from || *from < 0.0) {
        pageMessage(("not a row to start from: " + arguments.from).c_str());
        return 1;
    }
    try {
        if (arguments.row)
            grabber.emplace();
        else
            show.emplace(*from);
    } catch (const raylib::RaylibException& failure) {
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

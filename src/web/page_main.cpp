// The intro in a web page. The page's script calls main when the viewer
// starts the show, or at once for a still frame:
//   --row R    the frame at row R as the frame tool draws it, without sound
//   --from R   the show with its tune from row R on
//   --timer N  N frames a second on a timer instead of the display's refresh
//              (headless browsers under virtual time run no refresh)
#include "offscreen/FrameGrabber.h"
#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"
#include "web/PageBridge.h"
#include "web/PageShow.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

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
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--timer") {
            arguments.timerRate = std::atoi(value.c_str());
        } else if (option == "--row") {
            if (arguments.row) throw std::invalid_argument("one row at a time, not " + value + " as well");
            arguments.row = parseShownRow(value, endRow);
        } else if (option == "--from") {
            if (fromGiven) throw std::invalid_argument("one row to start from, not " + value + " as well");
            arguments.from = parseShownRow(value, endRow);
            fromGiven = true;
        }
    }
    return arguments;
}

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
    pageTellFrameShape();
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

// The intro full screen on whatever display it finds, presenting still
// frames for a test to photograph:
//   intro_stills ROW [ROW ...]
// First says where the frame sits on the screen; then for each row shows
// the frame there as the frame tool draws it (after the frame 1/60 s
// before, whose eye position lights it), says "shown ROW" and waits for a
// line on standard input before the next.
#include "driver/Intro.h"
#include "facts/Screen.h"
#include "driver/StartupFailure.h"
#include "facts/Timeline.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: intro_stills ROW [ROW ...]\n");
        return 2;
    }
    return runReportingStartupFailures([&] {
        Intro intro(Presentation::Live);
        const FrameFit fit = intro.presenter().fit();
        std::printf("screen %dx%d frame %d %d %dx%d\n", GetRenderWidth(), GetRenderHeight(), fit.x, fit.y,
                    fit.width, fit.height);
        for (int i = 1; i < argc; ++i) {
            const double row = std::atof(argv[i]);
            const double previous = row - rows_per_second / framesPerSecond;
            if (previous >= 0.0 && !intro.showFrame(previous, musicSecondsAt(previous))) break;
            if (!intro.showFrame(row, musicSecondsAt(row))) break;
            std::printf("shown %s\n", argv[i]);
            std::fflush(stdout);
            std::string next;
            if (!std::getline(std::cin, next)) return 0;
        }
        std::fflush(stdout);
        return 0;
    });
}

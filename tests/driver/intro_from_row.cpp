// The intro as it plays live, from the row given, so a test can watch the
// end of the show without sitting through all of it:
//   intro_from_row ROW
#include "driver/Intro.h"
#include "driver/StartupFailure.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: intro_from_row ROW\n");
        return 2;
    }
    const double row = std::atof(argv[1]);
    return runReportingStartupFailures([&] {
        Intro intro(Presentation::Live);
        intro.startMusic(row);
        while (!WindowShouldClose()) {
            if (!intro.step()) {
                std::puts("ended: the show reached its end");
                return 0;
            }
        }
        std::puts("ended: the window was closed");
        return 0;
    });
}

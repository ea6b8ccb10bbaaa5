/*
 * Plays the live intro. The command line gives either an exit status, returned at once, or
 * options; an exception while building or playing becomes status 1.
 */
#include "driver/Intro.h"
#include "driver/IntroCommandLine.h"
#include "driver/StartupFailure.h"

int main(int argc, char** argv)
{
    const auto commandLine = readIntroCommandLine(argc, argv, "orvalle34");
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const IntroOptions& options = std::get<IntroOptions>(commandLine);
    return runReportingStartupFailures([&] {
        Intro intro(Presentation::Live, options);
        intro.play();
        return 0;
    });
}

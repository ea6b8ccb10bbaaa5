#include "driver/Intro.h"
#include "driver/StartupFailure.h"

int main()
{
    return runReportingStartupFailures([] {
        Intro intro(Presentation::Live);
        intro.play();
        return 0;
    });
}

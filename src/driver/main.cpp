#include "driver/Intro.h"
#include "driver/RaylibException.h"
#include "driver/StartupFailure.h"

int main()
{
    try {
        Intro intro(Presentation::Live);
        intro.play();
        return 0;
    } catch (const raylib::RaylibException& failure) {
        reportStartupFailure(failure.what());
        return 1;
    }
}

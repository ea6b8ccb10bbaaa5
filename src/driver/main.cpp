#include "driver/Intro.h"
#include "driver/RaylibException.h"

#include <iostream>

int main()
{
    try {
        Intro intro(Presentation::Live);
        intro.play();
        return 0;
    } catch (const raylib::RaylibException& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}

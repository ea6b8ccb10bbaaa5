/*
 * Shrinks a window size to the screen, keeping its shape, and never enlarges it.
 */
#include "rehearse/WindowFit.h"

#include <algorithm>

FrameSize windowOnScreen(FrameSize asked, FrameSize screen)
{
    if (asked.width <= screen.width && asked.height <= screen.height) return asked;
    if (screen.width <= 0 || screen.height <= 0) return asked;  // a screen that gives no size
    // 2560 x 1440 on a 1280 x 1024 screen scales by 0.5 to 1280 x 720.
    const double scale = std::min(static_cast<double>(screen.width) / asked.width,
                                  static_cast<double>(screen.height) / asked.height);
    return {std::max(1, static_cast<int>(asked.width * scale)),
            std::max(1, static_cast<int>(asked.height * scale))};
}

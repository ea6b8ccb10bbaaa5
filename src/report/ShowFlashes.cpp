/*
 * Draws the show small at its full frame rate and feeds each frame in order to a FlashCounter,
 * whose count is the result.
 */
#include "report/Flashes.h"

#include "driver/EndOfDemoSwitch.h"
#include "facts/Screen.h"
#include "facts/Timeline.h"
#include "offscreen/SmallFrames.h"

namespace {

constexpr FrameSize flashFrame{160, 90};

}  // namespace

FlashCount countShowFlashes(FrameGrabber& grabber, double from, double to)
{
    SmallFrames frames(grabber, flashFrame);
    FlashCounter counter(flashFrame.width, flashFrame.height, framesPerSecond);
    // If the scene has ended by `to`, the loop runs past it until a draw fails.
    const bool toTheEnd =
        switchPositionAt(frames.intro().tracks().endOfDemoSwitch, to) != SwitchPosition::Scene;
    const double step = rows_per_second / framesPerSecond;
    for (long i = 0;; ++i) {
        // Multiplying from the start keeps rounding errors from adding up over many frames.
        const double row = from + static_cast<double>(i) * step;
        if ((!toTheEnd && row >= to) || !frames.draw(row)) break;
        Image image = frames.read();
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        counter.add(row, static_cast<const unsigned char*>(image.data));
        UnloadImage(image);
    }
    return counter.count();
}

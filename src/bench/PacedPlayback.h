#pragma once

#include "facts/Screen.h"

#include <vector>

// The intro's frame loop around the tune, without drawing: each frame reads
// the clock and then waits out the frame's length before it feeds the
// stream, as a slow picture would.
struct PlaybackFrame {
    double time = 0.0;      // monotonic, when the frame read its clock
    double reported = 0.0;  // the stream's own position
    double clock = 0.0;     // the show clock
};

struct PlaybackSettings {
    int subBufferFrames = 0;
    double frameSeconds = 1.0 / framesPerSecond;
    double fromSeconds = 0.0;
    double playSeconds = 5.0;  // of the tune, once it is heard
};

// Opens the audio device (the default one: point PULSE_SERVER at the device
// to measure) and plays the compiled-in tune. Throws on a startup failure.
std::vector<PlaybackFrame> playPaced(const PlaybackSettings& settings);

// The standard deviation of the frame-to-frame change of `seconds` less the
// frames' own spacing: how unevenly a picture on that clock moves.
double stepDeviation(const std::vector<PlaybackFrame>& frames, double PlaybackFrame::*seconds);

// Frames whose clock went back.
int backwardSteps(const std::vector<PlaybackFrame>& frames, double PlaybackFrame::*seconds);

#pragma once

// Whole-buffer effects for sends and inserts.
#include "Buffer.h"

#include <vector>

namespace synth {

// A dense stereo hall: parallel damped combs into series all-passes.
void applyReverb(const Stereo& in, Stereo& out, double size, double damping, double gain);

// Ping-pong echo: left and right repeats alternate; feedback is darkened.
void applyPingPongDelay(const Stereo& in, Stereo& out, double delaySeconds, double feedback, double gain);

// Two slowly swept delay taps mixed into the dry signal, wider and thicker.
void applyChorus(Stereo& signal, double mix);

// Lowers `music` between `lowHz` and `highHz` by up to `depthDb` while
// `voice` sings, so that the words stand out; the rest of the spectrum is
// left as it was.
void makeRoomForVoice(Stereo& music, const std::vector<float>& voice, double depthDb, double lowHz,
                      double highHz);

}  // namespace synth

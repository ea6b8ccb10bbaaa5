#pragma once

// Shared helpers for the tune's tests: the decoded files and a simple onset
// finder.
#include "OggVorbisReader.h"
#include "facts/Timeline.h"

#include <string>
#include <vector>

namespace tuneTest {

// Decoded once per test program.
const orv::audio::DecodedOgg& music();
const orv::audio::DecodedOgg& clickTrack();
std::vector<float> vocalStem();

// Smoothed level: root mean square over a centred window.
std::vector<float> level(const std::vector<float>& signal, double windowSeconds);

// Loudest magnitude over the `windowSeconds` up to each sample: steady over
// a low note, yet it jumps the moment a louder sound starts.
std::vector<float> peakHold(const std::vector<float>& signal, double windowSeconds);

// Zero-phase low-pass (forward and backward), so it shifts no onset.
std::vector<float> lowPassZeroPhase(const std::vector<float>& signal, double hz);

// Zero-phase band-pass: the low-pass at `high` less the low-pass at `low`.
std::vector<float> bandPassZeroPhase(const std::vector<float>& signal, double low, double high);

// First time (seconds) in [from, to] where `level` reaches `fraction` of its
// maximum over [peakFrom, peakUntil]; a negative value if it never does.
double onsetTime(const std::vector<float>& level, double from, double to, double peakFrom, double peakUntil,
                 double fraction);

}  // namespace tuneTest

#pragma once

#include <string>
#include <vector>

// A strong change of the tune, found from its sound alone: where the
// spectrum of the two beats after a beat differs most from the two before.
struct TuneChange {
    double row = 0.0;
    double strength = 0.0;  // mean change of the bands' levels in dB, a fall counting half
};

// How strong a change must be to count, and how far apart two must be.
struct TuneChangeLimits {
    double strength = 2.5;  // dB
    double apart = 16.0;    // rows
};

// The strong changes on the beats of [fromRow, toRow) of the mono mix `samples`
// at `sampleRate`, strongest first within each neighbourhood, in row order.
std::vector<TuneChange> strongChanges(const std::vector<float>& samples, int sampleRate, double fromRow,
                                      double toRow, const TuneChangeLimits& limits = {});

// The same for an Ogg Vorbis file; throws std::runtime_error if it cannot be read.
std::vector<TuneChange> strongChangesOf(const std::string& oggPath, double fromRow, double toRow,
                                        const TuneChangeLimits& limits = {});

#pragma once

// The sung voice: spoken words shape, band by band, a carrier that plays the
// melody.
#include "Score.h"

#include <memory>
#include <vector>

namespace synth {

struct SungWord {
    double onset = 0.0;   // seconds: where the word is heard; its first consonant may come before
    double length = 0.0;  // seconds from the onset until it has faded
    std::shared_ptr<const std::vector<float>> speech;  // the spoken word, trimmed, at our rate
};

struct Vocoded {
    std::vector<float> voice;
    std::vector<float> speech;  // the spoken words, stretched and placed as they are sung, at their own pitch
};

// Vocodes `carrier` (a mono signal over the whole tune) with the words and
// returns the voice over the whole tune. Settings: bands, low_band, high_band,
// noise, sibilance, tilt.
Vocoded vocode(const std::vector<float>& carrier, const std::vector<SungWord>& words,
               const Settings& settings);

}  // namespace synth

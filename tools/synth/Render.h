#pragma once

// Turns the score into sound: every instrument's notes, the sung words,
// the sends and the mix, before the master bus.
#include "Buffer.h"
#include "Karaoke.h"
#include "Score.h"
#include "Singer.h"

#include <string>
#include <vector>

namespace synth {

struct RenderedTune {
    Stereo mix;
    Stereo vocals;  // the sung voices alone at their levels, dry, for checks
    // The lead voice (the vocoder instrument named "voice") as it goes into
    // the mix, and the spoken words that shape it, placed as they are sung.
    std::vector<float> voice, voiceSpeech;
};

// With `report`, prints each track's loudness while it plays, at its level:
// the figures to balance a mix by.
RenderedTune renderTune(const Score& score, const std::vector<KaraokeWord>& karaoke, const Singer& singer,
                        bool report = false);

}  // namespace synth

#pragma once

// Spoken words from espeak-ng, the modulator of the sung voice.
#include <string>
#include <vector>

namespace synth {

class Speaker {
public:
    // `program` is the espeak-ng executable; throws if it cannot be run.
    Speaker(std::string program, std::string voice);

    // The word spoken at `wordsPerMinute`, resampled to our rate, with the
    // silence before and after cut away.
    std::vector<float> speak(const std::string& text, int wordsPerMinute) const;

private:
    std::string program_;
    std::string voice_;
};

}  // namespace synth

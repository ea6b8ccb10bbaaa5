#pragma once

// How well each sung phrase can be understood: intelligibility against the
// spoken words, the voice's lead over the music, recognised words and pitch.
#include "Phrases.h"
#include "Recogniser.h"
#include "Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace voicecheck {

// The files the build writes, on one timeline.
struct Recordings {
    Sound voice;  // the lead voice as it goes into the mix
    Sound dry;    // the spoken words that shape it, placed the same way
    Sound mix;    // the finished tune, both channels averaged
};

struct WordLead {
    std::string word;
    double db = 0.0;  // voice over the rest of the music, 300-3,400 Hz, while the word sounds
};

struct PhraseFigures {
    int row = 0;
    std::string text;
    int words = 0;
    double voiceIntelligibility = 0.0;  // STOI of the voice against the spoken words
    double mixIntelligibility = 0.0;    // STOI of the whole tune against the spoken words
    std::vector<WordLead> leads;
    std::vector<std::string> heardInVoice, heardInDry;
    double voiceWords = 0.0, dryWords = 0.0;  // share of the sung words the recogniser heard
    int voicedFrames = 0, onPitchFrames = 0;  // 10 ms frames; on pitch: within 50 cents of the note

    double onPitchShare() const
    {
        return voicedFrames > 0 ? static_cast<double>(onPitchFrames) / voicedFrames : 0.0;
    }
    const WordLead& weakestLead() const;
};

// All the phrases together: words heard counted word by word, so a long
// phrase weighs more than a short one.
struct TuneFigures {
    int words = 0, voicedFrames = 0;
    double voiceWords = 0.0, dryWords = 0.0;                  // share of all sung words heard
    double weakestVoicePhrase = 0.0, weakestDryPhrase = 0.0;  // the lowest phrase's share
    double onPitchShare = 0.0;
};
TuneFigures summarise(const std::vector<PhraseFigures>& phrases);

// Recognition is skipped (shares left at 0) without a recogniser.
PhraseFigures measurePhrase(const Phrase& phrase, const Recordings& recordings, const Recogniser* recogniser);

// The recogniser's vocabulary: the sung lines' words and common English
// words, with phones for the sung words its dictionary lacks.
std::unique_ptr<Recogniser> makeRecogniser(const RecogniserSetup& setup,
                                           const std::vector<std::vector<std::string>>& lines);

}  // namespace voicecheck

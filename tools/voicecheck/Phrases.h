#pragma once

// The sung phrases as the score places them: each word's time span and the
// melody the lead voice should follow.
#include "Karaoke.h"
#include "Score.h"

#include <string>
#include <vector>

namespace voicecheck {

struct Word {
    std::string text;
    double onset = 0.0, end = 0.0;  // seconds: the word's row and where its note ends
    std::vector<double> pitches;    // MIDI notes as heard, walked evenly over the note (a glide)

    // The note the melody asks for at `seconds`.
    double pitchAt(double seconds) const;
};

struct Phrase {
    int row = 0;                    // its first row
    double start = 0.0, end = 0.0;  // seconds, with room for the consonants sung ahead of the first row
    std::vector<Word> words;
    std::string text() const;
};

// The phrases the instrument "voice" sings on the karaoke's words, in time
// order; words as plain lower-case text.
std::vector<Phrase> sungPhrases(const synth::Score& score, const std::vector<synth::KaraokeWord>& karaoke);

// The karaoke lines the intro shows, as plain lower-case words.
std::vector<std::vector<std::string>> karaokeLines();

}  // namespace voicecheck

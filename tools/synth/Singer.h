#pragma once

// Sung words from festival's singing mode, the modulator of the sung voice:
// each word is made at its own notes and length, so consonants keep their
// natural length and only the vowels are held.
#include <string>
#include <vector>

namespace synth {

// One syllable's notes: a glide where the melody has more notes than the
// word has syllables.
struct SyllableNotes {
    std::vector<double> hz;
    std::vector<double> seconds;
};

// Syllables of a plain English word as festival's lexicon splits the words
// the karaoke sings; a fallback for others, so a count that differs shows as
// a word of the wrong length (see Singer::sing).
int syllableCount(const std::string& word);

// `melody` (Hz) walked evenly over `seconds` and shared out over the
// syllables of `words`: one note a syllable where the counts agree.
std::vector<std::vector<SyllableNotes>> shareOutNotes(const std::vector<std::string>& words,
                                                      const std::vector<double>& melody, double seconds);

// A word to sing: `text` over `seconds` to `melody` (Hz, walked evenly over
// the word). The words of a phrase are sung on from one to the next, as a
// singer does, unless `restAfter` seconds of silence part a word from the
// next; a rest follows the last.
struct SungRequest {
    std::string text;
    std::vector<double> melody;
    double seconds = 0.0;
    bool endsPhrase = true;
    double restAfter = 0.0;
};

// The singing-mode markup for the words, a rest after each phrase. Throws on text
// with anything but letters, blanks, - and ': nothing in a word can become
// markup.
std::string singingMarkup(const std::vector<SungRequest>& requests);

class Singer {
public:
    // `program` is festival's text2wave, `voice` a festival voice such as
    // "kal_diphone"; throws if it cannot sing.
    Singer(std::string program, std::string voice);

    // The words sung in one run of festival, each at our rate, cut where it
    // gives way to the next and with the silence around a phrase cut away. Throws if festival cannot sing
    // them or sings one far from its length (a syllable count that differs: give the word a `pronounce`
    // line).
    std::vector<std::vector<float>> sing(const std::vector<SungRequest>& requests) const;

private:
    std::string program_;
    std::string voice_;
};

}  // namespace synth

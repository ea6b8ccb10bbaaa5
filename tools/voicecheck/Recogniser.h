#pragma once

// Word recognition by pocketsphinx, limited to the sung lines' words plus
// common English words so that it neither guesses from a long word list nor
// merely confirms the lines.
#include "Signal.h"

#include <string>
#include <vector>

namespace voicecheck {

struct RecogniserSetup {
    std::string program;  // pocketsphinx_continuous
    std::string model;    // the US English model folder (acoustic model "en-us", "cmudict-en-us.dict")
};

class Recogniser {
public:
    // `vocabulary`: the words it may hear, a word left out where it sounds
    // exactly like one before it; `spoken` gives phones (CMU notation) for
    // words the model's dictionary lacks. Throws if a word has no
    // pronunciation or the program cannot be run.
    Recogniser(RecogniserSetup setup, const std::vector<std::string>& vocabulary,
               const std::vector<std::pair<std::string, std::string>>& spoken);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // The words heard in `sound`, lower case.
    std::vector<std::string> recognise(const Sound& sound) const;

private:
    RecogniserSetup setup_;
    std::string folder_;  // scratch: dictionary, grammar, audio
};

// Common English words, the recogniser's distractors.
const std::vector<std::string>& commonWords();

// Share of the reference words heard, in their order. A held vowel makes the
// recogniser repeat a word or add a short one; those extras are not counted
// against it.
double wordsRecognised(const std::vector<std::string>& reference, const std::vector<std::string>& heard);

}  // namespace voicecheck

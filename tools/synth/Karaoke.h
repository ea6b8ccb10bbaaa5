#pragma once

// The karaoke as the picture shows it, read from the compiled track table:
// "karaoke:visible" names the line on screen, "karaoke:index" the word of it
// being sung. The words themselves come from the overlay's KaraokeLines.h.
// The sung notes take their rows from here, so voice and picture agree.
#include "Score.h"

#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct KaraokeWord {
    int line = 0;  // 1 or 2
    int word = 0;
    double row = 0.0, endRow = 0.0;  // until the next word or the line goes
    std::string_view text;
};

// Every word the track table highlights, in row order. Throws
// std::runtime_error on a table it cannot read or a word its line lacks.
std::vector<KaraokeWord> readKaraokeWords(const std::string& trackTablePath);

struct PlacedNote {
    Note note;              // rows relative to the placement
    std::string_view word;  // the word it sings, empty for none
};

// One instrument's notes of a pattern placed at `origin`: the notes sung on
// words (Note::word) take the rows of the karaoke words highlighted from
// `origin` to `end`, in order. Throws when their numbers differ.
std::vector<PlacedNote> placeNotes(const std::vector<Note>& notes, double origin, double end,
                                   const std::vector<KaraokeWord>& karaoke);

}  // namespace synth

/*
 * Turns two tracks of a table file into a list of timed words, then gives those times to the notes
 * that sing them. One track says which line is visible, the other which word of it is lit, and a
 * word's end is worked out from the next key on either. Placing the notes takes the finished list
 * and picks out the rows of one section. Tables and scores that do not fit each other end in an
 * exception instead of a silent mismatch.
 */
#include "Karaoke.h"

#include "overlay/KaraokeLines.h"
#include "sync/TrackTable.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace synth {
namespace {

DecodedTracks readTrackTable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    return DecodedTracks(read_track_table(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

// The first key row after `row`, or -1.
double nextKeyRow(const track& t, double row)
{
    // Takes the first match, so it relies on the keys being in row order.
    for (int i = 0; i < t.key_count; ++i)
        if (t.keys[i].row > row) return t.keys[i].row;
    return -1.0;
}

}  // namespace

std::vector<KaraokeWord> readKaraokeWords(const std::string& trackTablePath)
{
    const DecodedTracks tracks = readTrackTable(trackTablePath);
    const track& visible = tracks.named("karaoke:visible");
    const track& index = tracks.named("karaoke:index");
    std::vector<KaraokeWord> words;
    for (int i = 0; i < index.key_count; ++i) {
        KaraokeWord word;
        word.row = index.keys[i].row;
        word.line = static_cast<int>(sync_get_val(&visible, word.row));
        if (word.line == 0) continue;
        word.word = static_cast<int>(index.keys[i].value);
        const auto line = karaoke::line(word.line);
        if (word.word < 0 || word.word >= static_cast<int>(line.size()))
            throw std::runtime_error("karaoke:index shows word " + std::to_string(word.word) + " of line " +
                                     std::to_string(word.line) + " at row " +
                                     std::to_string(index.keys[i].row) + ", which has " +
                                     std::to_string(line.size()) + " words");
        word.text = line[static_cast<std::size_t>(word.word)];
        const double nextWord = nextKeyRow(index, word.row), lineGoes = nextKeyRow(visible, word.row);
        // The word ends at whichever comes first. Lit at row 16, with the next word at 20 but the
        // line changing at 18, it ends at 18; the last word has no next one and ends with its
        // line.
        word.endRow = nextWord < 0.0 || (lineGoes >= 0.0 && lineGoes < nextWord) ? lineGoes : nextWord;
        if (word.endRow < 0.0)
            throw std::runtime_error("the karaoke line never goes after row " +
                                     std::to_string(index.keys[i].row));
        words.push_back(word);
    }
    return words;
}

std::vector<PlacedNote> placeNotes(const std::vector<Note>& notes, double origin, double end,
                                   const std::vector<KaraokeWord>& karaoke)
{
    // Points into the caller's list, which outlives this call. The range includes origin but not
    // end, so a word on the border belongs to the next section.
    std::vector<const KaraokeWord*> shown;
    for (const auto& word : karaoke)
        if (word.row >= origin && word.row < end) shown.push_back(&word);
    std::vector<PlacedNote> placed;
    std::size_t sung = 0;
    for (const auto& note : notes) {
        PlacedNote p{note, {}};
        if (note.word >= 0) {
            ++sung;
            // Note::word counts the words shown in this range, not those of a line. A number
            // beyond them is still counted as sung.
            if (static_cast<std::size_t>(note.word) < shown.size()) {
                const KaraokeWord& word = *shown[static_cast<std::size_t>(note.word)];
                // Karaoke rows count from the start of the table, note rows from the placement: a
                // word at row 70 with origin 64 starts at 6.
                p.note.row = word.row - origin;
                p.note.length = word.endRow - word.row;
                p.word = word.text;
            }
        }
        placed.push_back(std::move(p));
    }
    // Notes that sing nothing pass even where words are shown, so other instruments can share the
    // section.
    if (sung > 0 && sung != shown.size())
        throw std::runtime_error("the notes placed at row " + std::to_string(static_cast<int>(origin)) +
                                 " sing " + std::to_string(sung) + " words, the karaoke shows " +
                                 std::to_string(shown.size()) + " there");
    return placed;
}

}  // namespace synth

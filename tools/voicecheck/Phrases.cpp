/*
 * Works out when each word is sung and on which notes, by joining the score's placed patterns with
 * the karaoke words. sungPhrases makes one phrase per placement that has sung words, converts rows
 * to seconds and sorts the result by row. Word::pitchAt later reads the stored pitches back for a
 * moment in time. Words from the score and from karaokeLines go through the same plain(), so their
 * spellings agree.
 */
#include "Phrases.h"

#include "facts/Timeline.h"
#include "overlay/KaraokeLines.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace voicecheck {
namespace {

// Consonants are sung up to 80 ms ahead of a word's row.
constexpr double leadIn = 0.1;

// Keeps letters and apostrophes only, so "Don't," becomes "don't". The casts matter: isalpha and
// tolower are undefined for negative char values.
std::string plain(std::string_view word)
{
    std::string out;
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

double Word::pitchAt(double seconds) const
{
    // Each pitch gets an equal part of the word: three pitches over 0.6 s last 0.2 s each, so 0.3
    // s after the onset the second applies. Times outside the word clamp to the first or last
    // pitch. Needs at least one pitch.
    const double segment = (end - onset) / static_cast<double>(pitches.size());
    const auto j = static_cast<std::size_t>(
        std::clamp((seconds - onset) / segment, 0.0, static_cast<double>(pitches.size() - 1)));
    return pitches[j];
}

std::string Phrase::text() const
{
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w.text;
    return out;
}

std::vector<std::vector<std::string>> karaokeLines()
{
    std::vector<std::vector<std::string>> lines(2);
    for (auto w : karaoke::firstLine) lines[0].push_back(plain(w));
    for (auto w : karaoke::secondLine) lines[1].push_back(plain(w));
    return lines;
}

std::vector<Phrase> sungPhrases(const synth::Score& score, const std::vector<synth::KaraokeWord>& karaoke)
{
    const auto* voice = score.instrument("voice");
    if (!voice) throw std::runtime_error("the score has no instrument named voice");
    // The setting counts octaves and the pitches are in semitones, so -1 lowers the melody by 12.
    const double octave = 12.0 * voice->settings.number("octave", 0.0);
    std::vector<Phrase> phrases;
    for (const auto& placement : score.placements) {
        const auto& pattern = score.patterns.at(placement.pattern);
        const auto notes = pattern.notes.find("voice");
        if (notes == pattern.notes.end()) continue;
        const double origin = placement.row;
        std::vector<synth::PlacedNote> sung;
        // Notes without a word are dropped, so a placement that has no others yields no phrase.
        for (auto& placed : synth::placeNotes(notes->second, origin, origin + pattern.length, karaoke))
            if (!placed.word.empty()) sung.push_back(std::move(placed));
        if (sung.empty()) continue;
        Phrase phrase;
        phrase.row = static_cast<int>(origin);
        phrase.start = origin * secondsPerRow - leadIn;
        // Both ends move ahead by the same lead-in, so phrases from patterns placed back to back
        // meet without overlapping.
        phrase.end = (origin + pattern.length) * secondsPerRow - leadIn;
        for (std::size_t i = 0; i < sung.size(); ++i) {
            const auto& note = sung[i].note;
            Word word{plain(sung[i].word),
                      (origin + note.row) * secondsPerRow,
                      (origin + note.row + note.length) * secondsPerRow,
                      {}};
            // A note held into the next sung one ends where that one starts: at row 0 with length
            // 8 and a follower at row 6, it ends at row 6. Otherwise a moment could belong to two
            // words.
            if (i + 1 < sung.size())
                word.end = std::min(word.end, (origin + sung[i + 1].note.row) * secondsPerRow);
            // A note with a path is followed along it; the others use their plain pitches.
            for (double p : note.path.empty() ? note.pitches : note.path) word.pitches.push_back(p + octave);
            phrase.words.push_back(std::move(word));
        }
        phrases.push_back(std::move(phrase));
    }
    // Placements need not come in time order.
    std::sort(phrases.begin(), phrases.end(), [](const Phrase& a, const Phrase& b) { return a.row < b.row; });
    return phrases;
}

}  // namespace voicecheck

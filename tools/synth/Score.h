#pragma once

// The tune as data: instruments with their settings, patterns of notes, and
// the arrangement that places patterns on the rows of the timeline. Read from
// the text files under data/score (see the README there for the notation).
#include <map>
#include <string>
#include <vector>

namespace synth {

// Named numbers and words of one instrument ("wave=saw cutoff=1800").
class Settings {
public:
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const { return values_.contains(key); }

private:
    std::map<std::string, std::string> values_;
};

struct Instrument {
    std::string name;
    std::string type;  // synth, kick, snare, clap, hat, tom, perc, noise, vocoder
    Settings settings;
};

// One note: rows relative to its pattern, pitches as MIDI note numbers. A
// chord has several pitches; a glide walks through `path` during the note.
struct Note {
    double row = 0.0;
    double length = 1.0;
    std::vector<double> pitches;
    std::vector<double> path;
    double velocity = 0.8;
    int word = -1;  // sung on this karaoke word of its placement, which sets row and length
};

struct Pattern {
    std::string name;
    int length = 32;
    std::map<std::string, std::vector<Note>> notes;  // by instrument
};

struct Placement {
    std::string pattern;
    double row = 0.0;
    int times = 1;
    std::vector<double> transpose;  // semitones, one per repeat, cycling
    double gainDb = 0.0;
};

struct Automation {
    std::string instrument;
    std::string parameter;
    std::vector<std::pair<double, double>> points;  // (row, value), rising rows
};

struct Marker {
    double row;
    std::string label;
};

struct Score {
    Settings master;
    std::vector<Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Placement> placements;
    std::vector<Automation> automations;
    std::vector<Marker> markers;  // in row order, whichever file holds them
    std::map<std::string, std::string> pronunciations;

    const Instrument* instrument(const std::string& name) const;
};

// Reads every *.score file of the directory in name order. Throws
// std::runtime_error naming file and line on anything it cannot read.
Score readScore(const std::string& directory);

// "A4" -> 69, "C#3" -> 49, "Eb2" -> 39.
double parsePitch(const std::string& name);

}  // namespace synth

/*
 * Builds a Score from the .score text files of a directory. Each file is cut into numbered lines
 * of words, and one Reader takes all the lines in file name order, so its state and the names
 * already declared carry from file to file. An unindented line is a statement that adds to the
 * score; an indented one continues the master, instrument or pattern block opened before it. An
 * instrument or pattern must therefore be read before a line that refers to it. The first fault
 * throws, and no partial score is returned.
 */
#include "Score.h"

#include "KnownSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace synth {

// Values are kept as text and converted at each call. A missing key quietly gives the fallback,
// while a value that does not start as a number throws, naming the key but no file or line, as
// those are not kept.
double Settings::number(const std::string& key, double fallback) const
{
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return std::stod(it->second);
    } catch (const std::exception&) {
        throw std::runtime_error("setting " + key + "=" + it->second + " is not a number");
    }
}

std::string Settings::text(const std::string& key, const std::string& fallback) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Names are compared one by one and an unknown one gives nullptr. The pointer leads into the
// instruments vector, so adding an instrument may leave it dangling; the reader uses it only to
// test that a name exists.
const Instrument* Score::instrument(const std::string& name) const
{
    for (const auto& i : instruments)
        if (i.name == name) return &i;
    return nullptr;
}

// The letter must be a capital. Accidentals may repeat and may carry past the octave: "B#3" is 11
// + 1 + 12 * 4 = 60, the same as "C4".
double parsePitch(const std::string& name)
{
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !steps.contains(name[0])) throw std::runtime_error("bad pitch " + name);
    int pitch = steps.at(name[0]);
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) pitch += name[i] == '#' ? 1 : -1;
    // Without digits here std::stoi throws its own exception, which parseNote turns into an error
    // with file and line.
    const int octave = std::stoi(name.substr(i));
    return 12.0 * (octave + 1) + pitch;
}

namespace {

// One source line with its comment removed. Lines from readLines have at least one word, so
// words[0] can be read without a check; the number is kept for error messages.
struct Line {
    std::string file;
    int number;
    bool indented;
    std::vector<std::string> words;
};

// Being noreturn, it lets callers such as toNumber end in a failure without returning a value.
[[noreturn]] void fail(const Line& line, const std::string& what)
{
    throw std::runtime_error(line.file + ":" + std::to_string(line.number) + ": " + what);
}

// Splits on blanks; a double-quoted text is one word without its quotes.
std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // A quote counts only where a word begins; inside a word it is an ordinary character, so a
        // quoted value after key= is not kept together.
        if (text[i] == '"') {
            const auto end = text.find('"', i + 1);
            // With no closing quote, end is npos and the length becomes huge, which substr cuts to
            // the rest of the line.
            words.push_back(text.substr(i + 1, end - i - 1));
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

std::vector<Line> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // A comment starts at a '#' that begins a word, so sharps stay notes.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                text.resize(i);
                break;
            }
        }
        auto words = splitWords(text);
        // Blank and comment lines are dropped, but the number still counts them, so errors match
        // the file as an editor shows it. It also means text[0] exists below.
        if (words.empty()) continue;
        const bool indented = text[0] == ' ' || text[0] == '\t';
        lines.push_back({path.filename().string(), number, indented, std::move(words)});
    }
    return lines;
}

// key=value words after the first `skip` words.
std::map<std::string, std::string> keyValues(const Line& line, std::size_t skip)
{
    std::map<std::string, std::string> values;
    for (std::size_t i = skip; i < line.words.size(); ++i) {
        // The first '=' splits, so "a=b=c" gives key "a" and value "b=c". A key repeated on one
        // line keeps its last value, and the map hands keys back in sorted order, not as written.
        const auto eq = line.words[i].find('=');
        if (eq == std::string::npos) fail(line, "expected key=value, got " + line.words[i]);
        values[line.words[i].substr(0, eq)] = line.words[i].substr(eq + 1);
    }
    return values;
}

double toNumber(const Line& line, const std::string& text)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // std::stod stops at the first character it cannot use, so "4x" would pass as 4. This
        // throw lands in the catch below and is reported like any other bad number.
        if (used != text.size()) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        fail(line, "not a number: " + text);
    }
}

// "row:pitch[+pitch...|>pitch...]:length[:velocity]"; pitch "-" for drums.
Note parseNote(const Line& line, const std::string& word)
{
    std::vector<std::string> parts;
    std::stringstream stream(word);
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    // "4:C4+E4:2:0.6" gives row 4, length 2, velocity 0.6 and pitches 60 and 64. With three parts
    // the velocity stays at the default of Note.
    if (parts.size() < 3 || parts.size() > 4) fail(line, "note must be row:pitch:length[:velocity]: " + word);
    Note note;
    note.row = toNumber(line, parts[0]);
    note.length = toNumber(line, parts[2]);
    if (parts.size() == 4) note.velocity = toNumber(line, parts[3]);
    if (parts[1] != "-") {
        const bool glide = parts[1].find('>') != std::string::npos;
        std::stringstream pitches(parts[1]);
        try {
            for (std::string p; std::getline(pitches, p, glide ? '>' : '+');)
                (glide ? note.path : note.pitches).push_back(parsePitch(p));
        } catch (const std::exception& e) {
            fail(line, e.what());
        }
        // A glide also puts its first pitch in pitches, so code that looks only there finds the
        // starting note: "0:A3>C4:4" has path 57, 60 and pitches 57.
        if (glide) note.pitches.push_back(note.path.front());
    } else {
        note.pitches.push_back(60.0);
    }
    return note;
}

// A drum grid: one character per step; x hit, X accent, o ghost, . rest.
std::vector<Note> parseGrid(const Line& line, double step, double& row)
{
    std::vector<Note> notes;
    // Counts steps across all words of the line, so blanks may group the marks without taking
    // time. At step 2, "x... o..." puts hits at rows 0 and 8 and moves row on by 16.
    int index = 0;
    for (std::size_t w = 1; w < line.words.size(); ++w) {
        for (char c : line.words[w]) {
            double velocity = 0.0;
            if (c == 'x')
                velocity = 0.8;
            else if (c == 'X')
                velocity = 1.0;
            else if (c == 'o')
                velocity = 0.45;
            else if (c != '.')
                fail(line, std::string("unknown grid mark ") + c);
            if (velocity > 0.0) notes.push_back({row + index * step, step, {60.0}, {}, velocity});
            ++index;
        }
    }
    // Moves the caller's cursor past the whole grid, rests included, so the next line for this
    // instrument follows on.
    row += index * step;
    return notes;
}

// Holds the open block between lines. Each statement sets block_ to say what indented lines after
// it belong to; statements that take none set it to None.
class Reader {
public:
    explicit Reader(Score& score) : score_(score) {}

    void read(const std::vector<Line>& lines)
    {
        for (const auto& line : lines) {
            if (line.indented) {
                continueBlock(line);
                continue;
            }
            // Only readPattern sets this again, so an indented line cannot add notes to a pattern
            // after another statement has begun.
            current_ = nullptr;
            readStatement(line);
        }
    }

private:
    void readStatement(const Line& line)
    {
        using Read = void (Reader::*)(const Line&);
        // To add a statement, list its first word here with the method that reads it; that method
        // must also set block_, or the block before it stays open.
        static constexpr std::pair<std::string_view, Read> statements[] = {
            {"master", &Reader::readMaster},           {"instrument", &Reader::readInstrument},
            {"pattern", &Reader::readPattern},         {"play", &Reader::readPlay},
            {"automate", &Reader::readAutomation},     {"marker", &Reader::readMarker},
            {"pronounce", &Reader::readPronunciation},
        };
        const auto& head = line.words[0];
        for (const auto& [name, read] : statements)
            if (head == name) return (this->*read)(line);
        fail(line, "unknown statement " + head);
    }

private:
    void setMaster(const Line& line, std::size_t skip)
    {
        for (const auto& [k, v] : keyValues(line, skip)) {
            // An empty text means the setting is accepted; otherwise the text is the error
            // message. Checking comes before storing, and a later line may overwrite an earlier
            // value.
            if (const auto fault = masterSettingFault(k, v); !fault.empty()) fail(line, fault);
            score_.master.set(k, v);
        }
    }

    void setInstrument(const Line& line, std::size_t skip, Instrument& instrument)
    {
        for (const auto& [k, v] : keyValues(line, skip)) {
            // The check depends on the type, so instrument.type must be final before this is
            // called.
            if (const auto fault = instrumentSettingFault(instrument.type, k, v); !fault.empty())
                fail(line, fault);
            instrument.settings.set(k, v);
        }
    }

    void readMaster(const Line& line)
    {
        setMaster(line, 1);
        block_ = Block::Master;
    }

    // The type comes first, on the instrument's own line: it says which
    // settings the rest may name.
    void readInstrument(const Line& line)
    {
        if (line.words.size() < 2) fail(line, "instrument needs a name");
        Instrument instrument{line.words[1], "synth", {}};
        std::vector<std::string> settings;
        // Sets type= aside wherever it stands on the line, so settings written before it are still
        // checked against the right type.
        for (std::size_t i = 2; i < line.words.size(); ++i) {
            if (line.words[i].starts_with("type="))
                instrument.type = line.words[i].substr(5);
            else
                settings.push_back(line.words[i]);
        }
        if (!isInstrumentType(instrument.type)) fail(line, "unknown instrument type " + instrument.type);
        if (score_.instrument(instrument.name)) fail(line, "instrument " + instrument.name + " twice");
        // A line holding just the remaining settings, with the file and number kept for error
        // messages.
        setInstrument(Line{line.file, line.number, line.indented, settings}, 0, instrument);
        score_.instruments.push_back(std::move(instrument));
        // An index rather than a pointer, as it stays right when the vector grows and moves its
        // elements.
        currentInstrument_ = score_.instruments.size() - 1;
        block_ = Block::Instrument;
    }

    void readPattern(const Line& line)
    {
        if (line.words.size() < 2) fail(line, "pattern needs a name");
        Pattern pattern{line.words[1], 32, {}};
        // Rows per mark in drum grids, unless step= changes it. Sequence lines bring their own
        // step after the '@'.
        step_ = 2.0;
        for (const auto& [k, v] : keyValues(line, 2)) {
            if (k == "length")
                pattern.length = static_cast<int>(toNumber(line, v));
            else if (k == "step")
                step_ = toNumber(line, v);
            else
                fail(line, "unknown pattern setting " + k);
        }
        if (score_.patterns.contains(pattern.name)) fail(line, "pattern " + pattern.name + " twice");
        // The name is still intact when it serves as the key, since the move happens in the
        // assignment after the lookup. Map elements do not move, so current_ stays valid while
        // more patterns are added.
        current_ = &(score_.patterns[pattern.name] = std::move(pattern));
        // Every pattern starts its instruments at row 0 again.
        cursors_.clear();
        block_ = Block::Pattern;
    }

    void continueBlock(const Line& line)
    {
        if (block_ == Block::Master) {
            setMaster(line, 0);
            return;
        }
        if (block_ == Block::Instrument) {
            setInstrument(line, 0, score_.instruments[currentInstrument_]);
            return;
        }
        if (block_ != Block::Pattern || !current_) fail(line, "indented line outside a pattern");
        if (line.words.size() < 2) fail(line, "pattern line needs an instrument and notes");
        if (!score_.instrument(line.words[0])) fail(line, "unknown instrument " + line.words[0]);
        auto& notes = current_->notes[line.words[0]];
        // Must be tested before the general '@' case, which would try to read "words" as a step.
        if (line.words[1] == "@words") {
            readSungWords(line, notes);
        } else if (line.words[1][0] == '@') {
            // The first word after the instrument decides how the whole line is read: '@' for a
            // sequence, a ':' for placed notes, otherwise a grid. Grids and sequences share one
            // cursor per instrument; placed notes neither use nor move it.
            readSequence(line, notes);
        } else if (line.words[1].find(':') != std::string::npos) {
            for (std::size_t w = 1; w < line.words.size(); ++w)
                notes.push_back(parseNote(line, line.words[w]));
        } else {
            for (auto& n : parseGrid(line, step_, cursors_[line.words[0]])) notes.push_back(n);
        }
        // Later lines may hold earlier rows, so the list is sorted again after each line. Being
        // stable, it keeps notes of equal row as written, which holds the sung notes, all at row
        // 0, in word order.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const Note& a, const Note& b) { return a.row < b.row; });
    }

    // "@STEP tok tok ...": one token per step; a pitch or chord starts a
    // note, "-" holds the previous one a step longer, "." rests. Further
    // lines for the same instrument carry on where the last one stopped.
    void readSequence(const Line& line, std::vector<Note>& notes)
    {
        // "@2 A4 - . C5" from row 0 gives A4 at row 0 with length 4, then C5 at row 6.
        const double step = toNumber(line, line.words[1].substr(1));
        double& row = cursors_[line.words[0]];
        // The note a hold would lengthen. It points into notes, so it is set anew after each
        // push_back and must not be kept past this call, as the caller then sorts the list.
        Note* open = nullptr;
        for (std::size_t w = 2; w < line.words.size(); ++w) {
            const auto& token = line.words[w];
            if (token == "-") {
                // A hold at the start of a line carries on the last line's note.
                for (auto it = notes.rbegin(); !open && it != notes.rend(); ++it)
                    if (std::abs(it->row + it->length - row) < 1e-9) open = &*it;
                if (!open) fail(line, "a hold with no note before it");
                open->length += step;
            } else if (token == ".") {
                open = nullptr;
            } else {
                notes.push_back(
                    parseNote(line, std::to_string(row) + ":" + token + ":" + std::to_string(step)));
                open = &notes.back();
            }
            row += step;
        }
    }

    // "@words pitch pitch ...": one note per karaoke word, in order; the
    // words' rows in the track table place them.
    void readSungWords(const Line& line, std::vector<Note>& notes)
    {
        int word = 0;
        // Carries the numbering on from earlier lines: after three sung notes, words 0 to 2, the
        // next one gets word 3.
        for (const auto& n : notes) word += n.word >= 0;
        for (std::size_t w = 2; w < line.words.size(); ++w) {
            if (line.words[w].find(':') != std::string::npos)
                fail(line, "a sung note is a pitch alone, the karaoke places it: " + line.words[w]);
            // Row and length are placeholders that let parseNote handle the pitch, so chords and
            // glides work here too.
            Note note = parseNote(line, "0:" + line.words[w] + ":0");
            note.word = word++;
            notes.push_back(std::move(note));
        }
    }

    void readPlay(const Line& line)
    {
        if (line.words.size() < 2) fail(line, "play needs a pattern");
        Placement placement;
        placement.pattern = line.words[1];
        // Row 0 is a valid place, so the default row cannot show that at= was left out.
        bool placed = false;
        for (const auto& [k, v] : keyValues(line, 2)) {
            if (k == "at") {
                placement.row = toNumber(line, v);
                placed = true;
            } else if (k == "times")
                placement.times = static_cast<int>(toNumber(line, v));
            else if (k == "transpose") {
                std::stringstream list(v);
                // A comma list such as "0,0,5" becomes three entries; without transpose= the list
                // stays empty.
                for (std::string t; std::getline(list, t, ',');)
                    placement.transpose.push_back(toNumber(line, t));
            } else if (k == "gain")
                placement.gainDb = toNumber(line, v);
            else
                fail(line, "unknown play setting " + k);
        }
        if (!placed) fail(line, "play needs at=ROW");
        if (!score_.patterns.contains(placement.pattern)) fail(line, "unknown pattern " + placement.pattern);
        score_.placements.push_back(placement);
        block_ = Block::None;
    }

    void readAutomation(const Line& line)
    {
        // Five words are the statement, the instrument, the parameter and at least two points.
        if (line.words.size() < 5) fail(line, "automate INSTRUMENT PARAMETER ROW=VALUE ROW=VALUE...");
        Automation automation{line.words[1], line.words[2], {}};
        // Tested before the instruments, so here "master" means the master bus even if an
        // instrument has that name.
        if (automation.instrument == "master") {
            if (automation.parameter != "gain") fail(line, "the master bus automates only its gain");
        } else if (!score_.instrument(automation.instrument)) {
            fail(line, "unknown instrument " + automation.instrument);
        } else if (automation.parameter != "cutoff" && automation.parameter != "resonance" &&
                   automation.parameter != "gain") {
            fail(line, "unknown parameter " + automation.parameter + " (cutoff, resonance or gain)");
        }
        for (std::size_t i = 3; i < line.words.size(); ++i) {
            const auto eq = line.words[i].find('=');
            if (eq == std::string::npos) fail(line, "expected ROW=VALUE, got " + line.words[i]);
            const double row = toNumber(line, line.words[i].substr(0, eq));
            // Equal rows are refused as well: "4=0 4=1" fails, so a jump needs two different rows.
            if (!automation.points.empty() && row <= automation.points.back().first)
                fail(line, "automation rows must rise");
            automation.points.emplace_back(row, toNumber(line, line.words[i].substr(eq + 1)));
        }
        score_.automations.push_back(std::move(automation));
        block_ = Block::None;
    }

    void readMarker(const Line& line)
    {
        if (line.words.size() < 3) fail(line, "marker ROW LABEL");
        std::string label;
        // Words are joined by single blanks, so wider gaps in the file shrink to one and quotes
        // are gone.
        for (std::size_t i = 2; i < line.words.size(); ++i) label += (i > 2 ? " " : "") + line.words[i];
        score_.markers.push_back({toNumber(line, line.words[1]), label});
        block_ = Block::None;
    }

    void readPronunciation(const Line& line)
    {
        // A spoken form of several words must be quoted to count as one. A word given twice takes
        // the later form without an error, unlike instruments and patterns.
        if (line.words.size() != 3) fail(line, "pronounce WORD \"SAY\"");
        score_.pronunciations[line.words[1]] = line.words[2];
        block_ = Block::None;
    }

    enum class Block { None, Master, Instrument, Pattern };
    Score& score_;
    Block block_ = Block::None;
    // The pattern that indented lines add to, owned by the score; null outside a pattern block.
    Pattern* current_ = nullptr;
    std::size_t currentInstrument_ = 0;
    double step_ = 2.0;
    // The next free row for each instrument in the current pattern; a name not seen yet starts at
    // 0.
    std::map<std::string, double> cursors_;
};

}  // namespace

Score readScore(const std::string& directory)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == ".score") files.push_back(entry.path());
    if (files.empty()) throw std::runtime_error("no .score files in " + directory);
    // The directory is listed in no fixed order, so sorting makes the result repeatable and lets
    // file names decide what is declared first. Names compare as text: "10.score" comes before
    // "2.score".
    std::sort(files.begin(), files.end());
    Score score;
    Reader reader(score);
    for (const auto& file : files) reader.read(readLines(file));
    // Markers may come from several files; those on the same row stay in the order they were read.
    std::stable_sort(score.markers.begin(), score.markers.end(),
                     [](const Marker& a, const Marker& b) { return a.row < b.row; });
    return score;
}

}  // namespace synth

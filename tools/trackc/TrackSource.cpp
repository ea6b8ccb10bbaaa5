/*
 * Builds the ordered list of tracks from text key files and an order file. readTrackSources first
 * reads the key files into one map shared by them, so a name can be defined only once across the
 * whole set, and then copies tracks out of that map in the order file's sequence. Both passes
 * strip comments, trim, skip blank lines and move a Location along with the line count, so a
 * failed check throws with the place it happened. A last pass over the map rejects tracks that
 * were defined but not listed, so nothing is dropped silently.
 */
#include "TrackSource.h"

#include "datafile/DataFile.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <map>
#include <optional>

namespace {

// Counted in bytes, not characters: a UTF-8 letter of two bytes uses up two of them.
constexpr std::size_t maxNameBytes = 254;
constexpr std::size_t maxKeys = 65535;
constexpr std::size_t maxTracks = 255;

// Words are matched exactly, so "Linear" is refused. The numbers go into SourceKey::type as they
// stand.
const std::map<std::string, int32_t> interpolationCodes = {
    {"hold", 0}, {"linear", 1}, {"smoothstep", 2}, {"quadratic", 3}};

struct Location {
    std::string file;
    int line = 0;

    std::string text() const { return file + ":" + std::to_string(line); }
    // Callers rely on this not returning: parseKey dereferences its optionals right after a check,
    // with no else branch.
    [[noreturn]] void fail(const std::string& reason) const { throw SourceError(file, line, reason); }
};

// The line without its comment: '#' outside a quoted name starts one.
std::string withoutComment(const std::string& line)
{
    // Each quote flips the state and there is no escape: `track "a#b" # note` keeps `track "a#b"
    // `. After an unclosed quote the rest of the line stays, '#' included.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

std::string trimmed(const std::string& s)
{
    // The '\r' matters for files with CRLF line ends, since std::getline removes only the '\n'.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> result;
    std::size_t pos = 0;
    while ((pos = s.find_first_not_of(" \t", pos)) != std::string::npos) {
        // For the last word end is npos: substr then clamps to the end of the string, and the next
        // search from npos finds nothing, which ends the loop.
        const auto end = s.find_first_of(" \t", pos);
        result.push_back(s.substr(pos, end - pos));
        pos = end;
    }
    return result;
}

// A whole line that is one quoted track name.
std::string quotedName(const std::string& text, const Location& at)
{
    if (text.empty() || text.front() != '"') at.fail("expected a track name in double quotes");
    const auto close = text.find('"', 1);
    if (close == std::string::npos) at.fail("track name has no closing quote");
    if (!trimmed(text.substr(close + 1)).empty()) at.fail("unexpected text after the track name");
    // Taken as written between the quotes, without trimming, so `" a"` and `"a"` are two different
    // tracks.
    std::string name = text.substr(1, close - 1);
    if (name.empty()) at.fail("empty track name");
    if (name.size() > maxNameBytes)
        at.fail("track name is " + std::to_string(name.size()) + " bytes, at most " +
                std::to_string(maxNameBytes) + " fit the table");
    // std::getline passes zero bytes through and std::string stores them, so one has to be looked
    // for explicitly.
    if (name.find('\0') != std::string::npos) at.fail("track name holds a zero byte");
    return name;
}

template <typename Number>
std::optional<Number> parsed(const std::string& word)
{
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x", or "1.5" as a row. A number out of range comes back as an error.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

SourceKey parseKey(const std::string& text, const Location& at)
{
    const auto parts = words(text);
    if (parts.size() != 3)
        at.fail("expected 'row value interpolation', found " + std::to_string(parts.size()) + " words");
    const auto row = parsed<int32_t>(parts[0]);
    if (!row) at.fail("row '" + parts[0] + "' is not a 32-bit whole number");
    const auto value = parsed<float>(parts[1]);
    // from_chars also reads "inf" and "nan" as floats, hence the separate finite check.
    if (!value || !std::isfinite(*value)) at.fail("value '" + parts[1] + "' is not a finite number");
    const auto type = interpolationCodes.find(parts[2]);
    if (type == interpolationCodes.end())
        at.fail("unknown interpolation '" + parts[2] + "' (hold, linear, smoothstep or quadratic)");
    return SourceKey{*row, *value, type->second};
}

// The character after "track" decides: `track"a"` is a header, while "tracks" or a bare "track" is
// not and gets treated as a key line.
bool isTrackHeader(const std::string& text)
{
    return text.rfind("track", 0) == 0 && text.size() > 5 &&
           (text[5] == ' ' || text[5] == '\t' || text[5] == '"');
}

std::istringstream openSource(const std::string& file)
{
    return std::istringstream(readDataFile(file));
}

void readKeyFile(const std::string& file, std::map<std::string, SourceTrack>& tracks)
{
    std::istringstream in = openSource(file);
    // Points into the map, whose elements stay in place when others are inserted. It starts null
    // for each file, so keys cannot continue a track begun in the previous file.
    SourceTrack* current = nullptr;
    std::string line;
    Location at{file, 0};
    while (std::getline(in, line)) {
        ++at.line;
        const std::string text = trimmed(withoutComment(line));
        if (text.empty()) continue;
        if (isTrackHeader(text)) {
            const std::string name = quotedName(trimmed(text.substr(5)), at);
            // On a duplicate name try_emplace leaves the map alone and returns the earlier entry,
            // whose definedAt goes into the message. A header with no keys after it leaves an
            // empty track, which is accepted here.
            const auto [entry, added] = tracks.try_emplace(name, SourceTrack{name, at.text(), {}});
            if (!added) at.fail("track \"" + name + "\" is already defined at " + entry->second.definedAt);
            current = &entry->second;
            continue;
        }
        if (!current) at.fail("key before the first 'track \"name\"' line");
        const SourceKey key = parseKey(text, at);
        // Rows 0, 16, 16 fail at the third key. The first key of a track has nothing to be
        // compared with.
        if (!current->keys.empty() && key.row <= current->keys.back().row)
            at.fail("row " + std::to_string(key.row) + " does not follow row " +
                    std::to_string(current->keys.back().row) + ": rows must strictly increase");
        // Checked before the push, so key 65535 is still stored and the next one fails.
        if (current->keys.size() == maxKeys)
            at.fail("track \"" + current->name + "\" has more than " + std::to_string(maxKeys) + " keys");
        current->keys.push_back(key);
    }
}

}  // namespace

std::vector<SourceTrack> readTrackSources(const std::string& orderFile,
                                          const std::vector<std::string>& keyFiles)
{
    // The key files are read in full before the order file, so it may name tracks from them in any
    // sequence.
    std::map<std::string, SourceTrack> defined;
    for (const std::string& file : keyFiles) readKeyFile(file, defined);

    std::istringstream in = openSource(orderFile);
    std::vector<SourceTrack> ordered;
    std::map<std::string, int> listedAt;
    std::string line;
    Location at{orderFile, 0};
    while (std::getline(in, line)) {
        ++at.line;
        const std::string text = trimmed(withoutComment(line));
        if (text.empty()) continue;
        const std::string name = quotedName(text, at);
        if (const auto seen = listedAt.find(name); seen != listedAt.end())
            at.fail("track \"" + name + "\" is already listed on line " + std::to_string(seen->second));
        const auto track = defined.find(name);
        if (track == defined.end()) at.fail("track \"" + name + "\" is not defined in any data file");
        if (ordered.size() == maxTracks) at.fail("more than " + std::to_string(maxTracks) + " tracks");
        listedAt[name] = at.line;
        // Copied, not moved: the loop below still needs each track's definedAt.
        ordered.push_back(track->second);
    }

    for (const auto& [name, track] : defined) {
        if (!listedAt.count(name)) {
            // The last colon is the one before the line number, as the path may hold colons too:
            // "C:/a.keys:12" splits into "C:/a.keys" and 12.
            const auto colon = track.definedAt.rfind(':');
            throw SourceError(track.definedAt.substr(0, colon), std::stoi(track.definedAt.substr(colon + 1)),
                              "track \"" + name + "\" is not listed in " + orderFile);
        }
    }
    return ordered;
}

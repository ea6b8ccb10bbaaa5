/*
 * Parses a text storyboard, one shot per line with fields between bars, into a list of shots. The
 * shots must start at row 0 and follow each other without gap or overlap. The first line that
 * breaks a rule ends the parse with an exception naming the origin and line, so no partial
 * storyboard is returned.
 */
#include "offscreen/Storyboard.h"

#include "datafile/DataFile.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(text);
    std::string field;
    while (std::getline(in, field, separator)) fields.push_back(trimmed(field));
    // At the end of the text getline drops an empty last field, so it is added back. A shot line
    // ending in a bar after four fields thus has five, and fails on its empty flag.
    if (!text.empty() && text.back() == separator) fields.emplace_back();
    return fields;
}

bool parseRange(const std::string& text, int& from, int& to)
{
    std::istringstream in(text);
    char dash = 0;
    // The whole text must be used up and the range must hold at least one row: "0-64" passes,
    // "0-64x" and "64-64" do not.
    return (in >> from >> dash >> to) && dash == '-' && (in >> std::ws).eof() && from >= 0 && to > from;
}

}  // namespace

Storyboard Storyboard::read(const std::string& path)
{
    return parse(readDataFile(path), path);
}

Storyboard Storyboard::parse(const std::string& text, const std::string& origin)
{
    Storyboard storyboard;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(number) + ": " + why);
        };

        const std::vector<std::string> fields = split(content, '|');
        if (fields.size() < 4 || fields.size() > 5) fail("a shot has 4 or 5 fields separated by '|'");
        Shot shot;
        if (!parseRange(fields[0], shot.from, shot.to)) fail("not a FROM-TO row range: " + fields[0]);
        for (const std::string& subject : split(fields[1], ','))
            if (!subject.empty()) shot.subjects.push_back(subject);
        if (shot.subjects.empty()) fail("a shot needs a subject");
        shot.move = fields[2];
        shot.motivation = fields[3];
        if (shot.move.empty() || shot.motivation.empty()) fail("a shot needs a move and its motivation");
        if (fields.size() == 5) {
            if (fields[4] == "sparse")
                shot.sparse = true;
            else if (fields[4] == "close-up")
                shot.closeUp = true;
            else
                fail("unknown flag " + fields[4]);
        }

        // The end row is exclusive, so after a shot 0-64 the next must start at 64.
        const int expectedFrom = storyboard.shots_.empty() ? 0 : storyboard.shots_.back().to;
        if (shot.from != expectedFrom)
            fail("the shot starts at row " + std::to_string(shot.from) + ", the one before ends at " +
                 std::to_string(expectedFrom));
        storyboard.shots_.push_back(std::move(shot));
    }
    if (storyboard.shots_.empty()) throw std::runtime_error(origin + ": no shots");
    return storyboard;
}

const Shot* Storyboard::shotAt(double row) const
{
    // Row 64 belongs to the shot starting there, not to the one ending there. Rows before 0 or
    // from the last shot's end onwards give null. The pointer refers into shots_, so it is valid
    // only as long as the storyboard is.
    for (const Shot& shot : shots_)
        if (row >= shot.from && row < shot.to) return &shot;
    return nullptr;
}

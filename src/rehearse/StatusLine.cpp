/*
 * Builds the status text from plain facts and breaks it to a width. statusLine() joins its parts
 * with " | ", and wrapStatusLine() splits at the same separator, so the two must change together.
 * Measuring is passed in, which keeps this code free of any font or window.
 */
#include "rehearse/StatusLine.h"

#include "facts/Timeline.h"

#include <cmath>
#include <cstdio>

MusicalPosition musicalPositionAt(double row)
{
    const double sinceFirstBar = std::floor(row) - firstBarRow;
    // floor() rather than truncation, for rows before the first bar: row 0 is -16, giving bar -1
    // and 16 rows into it, shown as bar 0 beat 3.
    const double bar = std::floor(sinceFirstBar / rowsPerBar);
    const double intoBar = sinceFirstBar - bar * rowsPerBar;
    return {static_cast<int>(bar) + 1, static_cast<int>(intoBar) / rowsPerBeat + 1};
}

std::string shotNameAt(const Storyboard& storyboard, double row)
{
    const Shot* shot = storyboard.shotAt(row);
    if (shot == nullptr) return "no shot";
    // The shot's number is its place in the list, so shotAt() must point into shots().
    std::string name = "shot " + std::to_string(shot - storyboard.shots().data() + 1);
    for (std::size_t i = 0; i < shot->subjects.size(); ++i) name += (i == 0 ? " " : ", ") + shot->subjects[i];
    return name;
}

std::string statusLine(const StatusFacts& facts)
{
    const MusicalPosition at = musicalPositionAt(facts.row);
    char head[128];
    std::snprintf(head, sizeof head, "row %.1f | bar %d beat %d | ", facts.row, at.bar, at.beat);
    char rate[32];
    std::snprintf(rate, sizeof rate, " | %.1f fps", facts.framesPerSecond);
    std::string line = head + facts.shot + rate;
    // The player pauses when the show ends, so "ended" takes the place of "paused".
    if (facts.showEnded)
        line += " | ended";
    else if (facts.paused)
        line += " | paused";
    if (facts.silent) line += " | sound lost, playing silently";
    if (!facts.loop.empty()) line += " | " + facts.loop;
    if (!facts.fault.empty()) line += " | " + facts.fault;
    return line;
}

std::vector<std::string> wrapStatusLine(const std::string& line, int width,
                                        const std::function<int(const std::string&)>& measure)
{
    const std::string separator = " | ";
    std::vector<std::string> lines;
    std::string current;
    const auto place = [&](std::string part) {
        if (!current.empty() && measure(current + separator + part) <= width) {
            current += separator + part;
            return;
        }
        if (!current.empty()) lines.push_back(current);
        current.clear();
        // At least one character is taken each time, so this ends even when the width holds none.
        // With room for 10, a part of 25 is cut into 10 and 10.
        while (measure(part) > width && part.size() > 1) {
            std::size_t fits = 1;
            while (fits < part.size() && measure(part.substr(0, fits + 1)) <= width) ++fits;
            lines.push_back(part.substr(0, fits));
            part.erase(0, fits);
        }
        // The remainder stays open, so the next part may still join it.
        current = part;
    };
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        place(line.substr(start, at - start));
    place(line.substr(start));
    if (!current.empty()) lines.push_back(current);
    return lines;
}

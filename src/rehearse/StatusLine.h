#pragma once

#include "offscreen/Storyboard.h"

#include <functional>
#include <string>
#include <vector>

// Where a row falls in the music's bars. Rows 0-15 are the two beats before
// bar 1: bar 0, beats 3 and 4.
struct MusicalPosition {
    int bar = 0;
    int beat = 1;  // 1 to 4
};

MusicalPosition musicalPositionAt(double row);

// "shot N subjects" of the storyboard's shot at `row`, or "no shot".
std::string shotNameAt(const Storyboard& storyboard, double row);

struct StatusFacts {
    double row = 0.0;
    std::string shot;
    double framesPerSecond = 0.0;
    bool paused = false;
    bool showEnded = false;
    std::string loop;     // "loop 1552-1616", empty when off
    std::string fault;    // "file:line: reason", empty when none
    bool silent = false;  // the sound device was lost; the picture goes on
};

// One line, the same on screen and on standard output.
std::string statusLine(const StatusFacts& facts);

// The line broken at its " | " into lines no wider than `width` as
// `measure` gives widths; a part wider on its own is cut where it must be.
std::vector<std::string> wrapStatusLine(const std::string& line, int width,
                                        const std::function<int(const std::string&)>& measure);

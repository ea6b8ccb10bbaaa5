#pragma once

#include "cli/FrameSize.h"

#include <optional>
#include <string>

struct RowSpan {
    double from = 0.0;
    double to = 0.0;
};

struct RehearseArguments {
    std::optional<double> fromRow;
    std::optional<RowSpan> loop;
    std::string dataDir;  // holds tracks/ and storyboard.txt
    FrameSize window{1280, 720};

    // Where playing starts: --from, else the loop's start, else row 0.
    double startRow() const { return fromRow ? *fromRow : loop ? loop->from : 0.0; }
};

extern const char* const rehearseUsage;

// Throws std::invalid_argument with a message for the user; std::runtime_error
// when the compiled-in tracks cannot say where the show ends.
RehearseArguments parseRehearseArguments(int argc, char** argv, const std::string& defaultDataDir);

// Throws std::invalid_argument, saying why, unless DIR/tracks is a folder.
void requireTracksFolder(const std::string& dataDir);

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One key as written in the data: row, value and interpolation code.
struct SourceKey {
    int32_t row = 0;
    float value = 0.0f;
    int32_t type = 0;
};

struct SourceTrack {
    std::string name;
    std::string definedAt;  // "file:line" of its header
    std::vector<SourceKey> keys;
};

// A bad line: where it is and what is wrong with it.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason)
    {
    }
};

// Tracks of the given data files in table order, as the order file lists
// their names. Every rule of the table format is checked; the first broken
// one throws SourceError.
std::vector<SourceTrack> readTrackSources(const std::string& orderFile,
                                          const std::vector<std::string>& keyFiles);

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "track.h"

// Decodes the compiled-in track table. The records' name and key arrays are
// allocated with new[]; `DecodedTracks` gives them back.
std::vector<track> read_track_table(uint32_t length);

// Same for any table bytes. A table that ends early yields the tracks read
// completely before its end.
std::vector<track> read_track_table(const unsigned char* bytes, uint32_t length);

// Gives back the arrays of decoded records.
void releaseTrackArrays(std::vector<track>& tracks);

// The decoded track table's records, owning their name and key arrays.
class DecodedTracks {
public:
    explicit DecodedTracks(std::vector<track> records) : records_(std::move(records)) {}
    DecodedTracks(const DecodedTracks&) = delete;
    DecodedTracks& operator=(const DecodedTracks&) = delete;
    ~DecodedTracks() { releaseTrackArrays(records_); }

    std::vector<track>& records() { return records_; }

    // Throws std::runtime_error when the table has no track of that name.
    const track& named(std::string_view name) const;

private:
    std::vector<track> records_;
};

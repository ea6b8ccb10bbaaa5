#pragma once

#include <cstdint>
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

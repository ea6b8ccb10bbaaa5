/*
 * Packs the tracks, in the order given, into one byte string: a count, then each track's name and
 * keys, with numbers lowest byte first.
 */
#include "TableWriter.h"

#include <bit>
#include <cstdint>

namespace {

void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string encodeTrackTable(const std::vector<SourceTrack>& tracks)
{
    std::string out;
    putLittleEndian(out, static_cast<uint32_t>(tracks.size()), 1);
    for (const SourceTrack& track : tracks) {
        // The length includes the terminating zero, so "ab" is stored as 3; one byte leaves room
        // for 254 characters.
        putLittleEndian(out, static_cast<uint32_t>(track.name.size() + 1), 1);
        out += track.name;
        out.push_back('\0');
        putLittleEndian(out, static_cast<uint32_t>(track.keys.size()), 2);
        for (const SourceKey& key : track.keys) {
            putLittleEndian(out, static_cast<uint32_t>(key.row), 4);
            // Stores the float's exact bits; a key takes 12 bytes.
            putLittleEndian(out, std::bit_cast<uint32_t>(key.value), 4);
            putLittleEndian(out, static_cast<uint32_t>(key.type), 4);
        }
    }
    return out;
}

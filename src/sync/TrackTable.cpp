/*
 * Decodes a byte table into track records and finds them by name. One byte gives the track count,
 * then readTrack takes each entry from the same stream, so the fields must be read in their stored
 * order. The first incomplete entry ends the decoding.
 */
#include "sync/TrackTable.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

bool readBytes(std::istream& in, void* destination, std::streamsize count)
{
    in.read(static_cast<char*>(destination), count);
    return in.gcount() == count;
}

// Deleting null does nothing, so this also suits half-read records, and the reset makes a second
// call harmless.
void release(track& record)
{
    delete[] record.name;
    delete[] record.keys;
    record = track{};
}

// One entry: name length, name with its zero byte, key count, keys.
bool readTrack(std::istream& in, track& record)
{
    unsigned char nameLength = 0;
    if (!readBytes(in, &nameLength, 1)) return false;
    // Names are handed out as C strings, so one without its zero byte would
    // be read past its end.
    if (nameLength == 0) return false;
    record.name = new char[nameLength];
    if (!readBytes(in, record.name, nameLength) || record.name[nameLength - 1] != '\0') return false;

    unsigned char countBytes[2];
    if (!readBytes(in, countBytes, 2)) return false;
    // The low byte comes first: bytes 2 and 1 give 2 + 256 = 258 keys.
    const int keyCount = countBytes[0] | (countBytes[1] << 8);
    record.keys = new key[keyCount];
    record.key_count = keyCount;
    // Keys are copied as raw bytes, so the table must match the memory layout of key.
    return readBytes(in, record.keys, std::streamsize{keyCount} * sizeof(key));
}

}  // namespace

std::vector<track> read_track_table(const unsigned char* bytes, uint32_t length)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), length),
                          std::ios::in | std::ios::binary);
    std::vector<track> tracks;

    unsigned char trackCount = 0;
    if (!readBytes(in, &trackCount, 1) || trackCount == 0) return tracks;

    tracks.resize(trackCount, track{});
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!readTrack(in, tracks[i])) {
            // The failed record may already own arrays, which resize would drop without freeing.
            release(tracks[i]);
            tracks.resize(i);
            break;
        }
    }
    return tracks;
}

void releaseTrackArrays(std::vector<track>& tracks)
{
    for (track& record : tracks) release(record);
}

// The reference points into records_ and is valid only while they stay in place.
const track& DecodedTracks::named(std::string_view name) const
{
    for (const track& t : records_)
        if (name == t.name) return t;
    throw std::runtime_error("the track table has no track \"" + std::string(name) + "\"");
}

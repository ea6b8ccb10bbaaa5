#include "sync/TrackTable.h"

#include <sstream>
#include <string>

namespace {

bool read_bytes(std::istream& in, void* destination, std::streamsize count)
{
    in.read(static_cast<char*>(destination), count);
    return in.gcount() == count;
}

void release(track& record)
{
    delete[] record.name;
    delete[] record.keys;
    record = track{};
}

// One entry: name length, name with its zero byte, key count, keys.
bool read_track(std::istream& in, track& record)
{
    unsigned char name_length = 0;
    if (!read_bytes(in, &name_length, 1)) return false;
    // Names are handed out as C strings, so one without its zero byte would
    // be read past its end.
    if (name_length == 0) return false;
    record.name = new char[name_length];
    if (!read_bytes(in, record.name, name_length) || record.name[name_length - 1] != '\0') return false;

    unsigned char count_bytes[2];
    if (!read_bytes(in, count_bytes, 2)) return false;
    const int key_count = count_bytes[0] | (count_bytes[1] << 8);
    record.keys = new key[key_count];
    record.key_count = key_count;
    return read_bytes(in, record.keys, std::streamsize{key_count} * sizeof(key));
}

}  // namespace

std::vector<track> read_track_table(const unsigned char* bytes, uint32_t length)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), length),
                          std::ios::in | std::ios::binary);
    std::vector<track> tracks;

    unsigned char track_count = 0;
    if (!read_bytes(in, &track_count, 1) || track_count == 0) return tracks;

    tracks.resize(track_count, track{});
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!read_track(in, tracks[i])) {
            release(tracks[i]);
            tracks.resize(i);
            break;
        }
    }
    return tracks;
}

void release_track_arrays(std::vector<track>& tracks)
{
    for (track& record : tracks) release(record);
}

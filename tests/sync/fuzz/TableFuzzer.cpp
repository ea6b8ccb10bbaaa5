// Feeds arbitrary bytes to the track table decoder: it must stay inside the
// bytes it is given and hand back only whole tracks whose names end in
// their zero byte.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sync/TrackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<track> tracks = read_track_table(data, static_cast<uint32_t>(size));

    size_t consumed = tracks.empty() ? 0 : 1;
    for (const track& t : tracks) {
        if (!t.name || !t.keys || t.key_count < 0 || t.key_count > 65535) abort();
        const size_t nameLength = data[consumed];
        if (nameLength == 0 || t.name[nameLength - 1] != '\0') abort();
        consumed += 3 + nameLength + 12 * size_t(t.key_count);
        for (int32_t i = 0; i < t.key_count; ++i) sync_get_val(&t, t.keys[i].row + 0.5);
    }
    if (consumed > size) abort();
    releaseTrackArrays(tracks);
    return 0;
}

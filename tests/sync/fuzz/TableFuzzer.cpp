// Feeds arbitrary bytes to the track table decoder: it must stay inside the
// bytes it is given and hand back only whole tracks.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sync/TrackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<track> tracks = read_track_table(data, static_cast<uint32_t>(size));

    size_t consumed = tracks.empty() ? 0 : 1;
    for (const track& t : tracks) {
        if (!t.name || !t.keys || t.key_count < 0 || t.key_count > 65535)
            abort();
        consumed += 3 + static_cast<unsigned char>(data[consumed]) + 12 * size_t(t.key_count);
        for (int32_t i = 0; i < t.key_count; ++i)
            sync_get_val(&t, t.keys[i].row + 0.5);
    }
    if (consumed > size)
        abort();
    release_track_arrays(tracks);
    return 0;
}

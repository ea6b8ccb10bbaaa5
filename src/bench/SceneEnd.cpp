#include "bench/SceneEnd.h"

#include "sync/EmbeddedTrackTable.h"
#include "sync/SyncDevice.h"
#include "sync/TrackTable.h"

#include <stdexcept>
#include <string_view>

double sceneEndRow()
{
    DecodedTracks tracks(read_track_table(embedded_track_table_len));
    for (const track& t : tracks.records()) {
        if (std::string_view(t.name) != "killswitch") continue;
        // The switch holds its value between keys, so the scene ends at a key.
        for (int i = 0; i < t.key_count; ++i)
            if (t.keys[i].value != 0.0f) return t.keys[i].row;
    }
    throw std::runtime_error("the show's track table never ends the scene");
}

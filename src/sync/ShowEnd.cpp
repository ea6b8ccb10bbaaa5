#include "sync/ShowEnd.h"

#include "driver/EndOfDemoSwitch.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/SyncDevice.h"
#include "sync/TrackTable.h"

#include <stdexcept>
#include <string_view>

double showEndRow()
{
    DecodedTracks tracks(read_track_table(embedded_track_table_len));
    for (const track& t : tracks.records()) {
        if (std::string_view(t.name) != "killswitch") continue;
        // The switch holds its value between keys, so the end begins at a key.
        for (int i = 0; i < t.key_count; ++i)
            if (switchPositionAt(&t, t.keys[i].row) == SwitchPosition::End) return t.keys[i].row;
    }
    throw std::runtime_error("the show's track table never ends the show");
}

#include "sync/ShowEnd.h"

#include "driver/EndOfDemoSwitch.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/SyncDevice.h"
#include "sync/TrackTable.h"

#include <stdexcept>
#include <string_view>

namespace {

// The switch holds its value between keys, so each position begins at a key.
double firstKeyRowWhere(bool (*reached)(SwitchPosition), const char* never)
{
    DecodedTracks tracks(read_track_table(embedded_track_table_len));
    for (const track& t : tracks.records()) {
        if (std::string_view(t.name) != "killswitch") continue;
        for (int i = 0; i < t.key_count; ++i)
            if (reached(switchPositionAt(&t, t.keys[i].row))) return t.keys[i].row;
    }
    throw std::runtime_error(never);
}

}  // namespace

double sceneEndRow()
{
    return firstKeyRowWhere([](SwitchPosition p) { return p != SwitchPosition::Scene; },
                            "the show's track table never ends the scene");
}

double showEndRow()
{
    return firstKeyRowWhere([](SwitchPosition p) { return p == SwitchPosition::End; },
                            "the show's track table never ends the show");
}

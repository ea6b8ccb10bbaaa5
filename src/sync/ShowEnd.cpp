/*
 * Finds the rows where the "killswitch" track leaves the scene and where it ends the show, by
 * decoding the compiled-in table and testing the switch at each key.
 */
#include "sync/ShowEnd.h"

#include "driver/EndOfDemoSwitch.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

#include <stdexcept>

namespace {

// The switch holds its value between keys, so each position begins at a key.
double firstKeyRowWhere(bool (*reached)(SwitchPosition), const char* never)
{
    // Decoded anew on each call; the arrays are given back on return and also when the search
    // throws.
    const DecodedTracks tracks(read_track_table(embedded_track_table_len));
    const track& endOfDemoSwitch = tracks.named("killswitch");
    for (int i = 0; i < endOfDemoSwitch.key_count; ++i) {
        const int row = endOfDemoSwitch.keys[i].row;
        // The first match in stored key order wins.
        if (reached(switchPositionAt(&endOfDemoSwitch, row))) return row;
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

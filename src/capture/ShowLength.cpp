#include "capture/ShowLength.h"

#include "capture/CaptureSpan.h"
#include "driver/EndOfDemoSwitch.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

#include <stdexcept>
#include <string_view>

namespace {

// An hour of frames: far past the tune, which the show never outlasts.
constexpr int searchLimit = 3600 * frames_per_second;

}  // namespace

int lastFrameOfShow()
{
    std::vector<track> tracks = read_track_table(embedded_track_table_len);
    int last = -1;
    for (const track& t : tracks) {
        if (std::string_view(t.name) != "killswitch") continue;
        for (int frame = 0; frame < searchLimit; ++frame) {
            if (frameKindFor(sync_get_val(&t, rowOfFrame(frame))) == FrameKind::End) {
                last = frame - 1;
                break;
            }
        }
    }
    release_track_arrays(tracks);
    if (last < 0) throw std::runtime_error("the show's track table never ends the show");
    return last;
}

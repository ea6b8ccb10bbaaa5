#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

// Apart from the decoder, so the decoder links without the table.
std::vector<track> read_track_table(uint32_t length)
{
    return read_track_table(embedded_track_table, length);
}

// Prints the keys of one track of the compiled-in table, "ROW VALUE" a line,
// so shell tests take their rows from the table the intro plays:
//   track_keys NAME
#include "sync/EmbeddedTrackTable.h"
#include "sync/SyncDevice.h"
#include "sync/TrackTable.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: track_keys NAME\n");
        return 2;
    }
    DecodedTracks tracks(read_track_table(embedded_track_table_len));
    for (const track& t : tracks.records()) {
        if (std::string_view(t.name) != argv[1]) continue;
        for (int i = 0; i < t.key_count; ++i) std::printf("%d %g\n", t.keys[i].row, t.keys[i].value);
        return 0;
    }
    std::fprintf(stderr, "track_keys: no track named %s\n", argv[1]);
    return 1;
}

// Prints the keys of one track of the compiled-in table, "ROW VALUE" a line,
// so shell tests take their rows from the table the intro plays:
//   track_keys NAME
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: track_keys NAME\n");
        return 2;
    }
    const DecodedTracks tracks(read_track_table(embedded_track_table_len));
    try {
        const track& t = tracks.named(argv[1]);
        for (int i = 0; i < t.key_count; ++i) std::printf("%d %g\n", t.keys[i].row, t.keys[i].value);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "track_keys: %s\n", e.what());
        return 1;
    }
    return 0;
}

#ifndef ORV_SYNC_TRACK_H
#define ORV_SYNC_TRACK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* How a value moves from a key to the next one. */
enum interpolation { hold = 0, linear = 1, smoothstep = 2, quadratic = 3 };

/* Same 12-byte layout as a key in the compiled-in table, so table bytes are
 * used as they stand. */
typedef struct key {
    int32_t row;
    float value;
    int32_t type;
} key;

typedef struct track {
    char *name;
    key *keys;
    int32_t key_count;
} track;

/* Index of the key on row, or the complement of the insertion index. */
int sync_find_key(const track *t, int row);

/* Value of the track at a fractional row; 0.0 for a track without keys. */
double sync_get_val(const track *t, double row);

#ifdef __cplusplus
}
#endif

#endif

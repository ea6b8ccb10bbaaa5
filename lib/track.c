#include "track.h"

#include <assert.h>
#include <limits.h>
#include <math.h>

int sync_find_key(const track *t, int row)
{
    int lo = 0, hi = t->key_count;

    while (lo < hi) {
        int mi = (lo + hi) / 2;
        assert(mi != hi);

        if (t->keys[mi].row < row)
            lo = mi + 1;
        else if (t->keys[mi].row > row)
            hi = mi;
        else
            return mi;
    }
    assert(lo == hi);

    return -lo - 1;
}

/* Rows from a track file are not trusted to be ordered, so the span wraps
 * like the 32-bit machine subtraction instead of overflowing. */
static int row_span(int32_t from, int32_t to)
{
    return (int32_t)((uint32_t)to - (uint32_t)from);
}

/* Rows outside the int range (or NaN) do not convert; they clamp to the
 * range's ends, which lie past every key a track can hold. */
static int key_row_at(double row)
{
    double floored = floor(row);

    if (!(floored >= (double)INT_MIN))
        return INT_MIN;
    if (floored > (double)INT_MAX)
        return INT_MAX;
    return (int)floored;
}

double sync_get_val(const track *t, double row)
{
    int idx, irow;
    const key *left, *right;
    double span, pos, diff, base;

    if (t->key_count == 0)
        return 0.0;

    irow = key_row_at(row);
    idx = sync_find_key(t, irow);
    if (idx < 0) {
        if (idx == -1)
            return t->keys[0].value;
        idx = -idx - 2;
    }
    if (idx >= t->key_count - 1)
        return t->keys[t->key_count - 1].value;

    left = &t->keys[idx];
    right = &t->keys[idx + 1];
    span = (double)row_span(left->row, right->row);
    pos = (row - (double)left->row) / span;
    diff = (double)(right->value - left->value);
    base = (double)left->value;

    switch (left->type) {
    case linear: return pos * diff + base;
    case smoothstep: return diff * ((pos * pos) * (3.0 - 2.0 * pos)) + base;
    case quadratic: return (pos * pos) * diff + base;
    default: /* hold, and any code a damaged file might carry */ return base;
    }
}

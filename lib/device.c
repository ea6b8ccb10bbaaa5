/*
 * Keeps a growable list of named tracks and, on the first request for an unknown name, adds the
 * track and fills it from its own file. A lookup searches the list, creates the track if needed
 * and then, while no link is set, builds the path, reads the whole file and decodes it. A file
 * that is missing or malformed leaves the track without keys. The list holds pointers, so growing
 * it does not move tracks already handed out.
 */
#include "device.h"

#include <assert.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum { path_capacity = 4096 };

static char *copy_string(const char *s)
{
    size_t size = strlen(s) + 1;
    char *copy = malloc(size);
    if (copy)
        memcpy(copy, s, size);
    return copy;
}

/* ASCII on purpose: file names must not depend on the process's locale. */
static int is_plain_path_byte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '/';
}

/* A byte that is not plain becomes '-' and two hex digits, so "a b" turns into "a-20b". The dash
   itself is not plain and becomes "-2D", which keeps it distinct from the start of an escape. */
const char *escape_path_part(const char *part)
{
    static char escaped[path_capacity];
    static const char hex[] = "0123456789ABCDEF";
    size_t n = 0;

    for (; *part; ++part) {
        unsigned char c = (unsigned char)*part;
        if (is_plain_path_byte(c)) {
            if (n >= path_capacity - 1)
                break;
            escaped[n++] = (char)c;
        } else {
            /* never split an escape sequence */
            if (path_capacity - 1 - n < 3)
                break;
            /* With n at 4092 the three bytes fill places 4092 to 4094 and the terminator takes
               4095; at 4093 only two places are left, so the loop has already stopped. */
            escaped[n++] = '-';
            escaped[n++] = hex[c >> 4];
            escaped[n++] = hex[c & 15];
        }
    }
    escaped[n] = '\0';
    return escaped;
}

static size_t append_cut(char *buffer, size_t used, const char *s)
{
    while (*s && used < path_capacity - 1)
        buffer[used++] = *s++;
    buffer[used] = '\0';
    return used;
}

/* Base "sync" and name "cam:x" give "sync_cam-3Ax.track". Only the name is escaped here, since
   sync_new_device stores its base already escaped. The escaped name sits in a different static
   buffer, so it does not disturb the path being built. */
const char *track_file_path(const char *base, const char *name)
{
    static char path[path_capacity];
    size_t used = append_cut(path, 0, base);

    used = append_cut(path, used, "_");
    used = append_cut(path, used, escape_path_part(name));
    append_cut(path, used, ".track");
    return path;
}

device *sync_new_device(const char *base)
{
    device *d;

    if (!base || base[0] == '/')
        return NULL;

    d = malloc(sizeof(*d));
    if (!d)
        return NULL;
    /* Copied because the escaped text lies in a static buffer that the next track_file_path call
       overwrites. */
    d->base_name = copy_string(escape_path_part(base));
    if (!d->base_name) {
        free(d);
        return NULL;
    }
    d->tracks = NULL;
    d->track_count = 0;
    d->link = NULL;
    d->file_open = fopen;
    d->file_read = fread;
    d->file_close = fclose;
    return d;
}

int sync_install_tracks(device *d, track *records, size_t count)
{
    size_t i;
    /* At least one slot is requested, since malloc(0) may return null and would then look like a
       failure. */
    track **tracks = malloc((count ? count : 1) * sizeof(*tracks));

    if (!tracks)
        return -1;
    for (i = 0; i < count; ++i)
        tracks[i] = &records[i];
    free(d->tracks);
    d->tracks = tracks;
    d->track_count = count;
    return 0;
}

void sync_free_device(device *d, size_t installed)
{
    size_t i;

    if (!d)
        return;
    for (i = installed; i < d->track_count; ++i) {
        free(d->tracks[i]->name);
        free(d->tracks[i]->keys);
        free(d->tracks[i]);
    }
    free(d->tracks);
    free(d->base_name);
    free(d);
}

int find_track(device *d, const char *name)
{
    size_t i;

    for (i = 0; i < d->track_count; ++i)
        if (strcmp(name, d->tracks[i]->name) == 0)
            return (int)i;
    return -1;
}

int create_track(device *d, const char *name)
{
    track *t, **grown;

    assert(find_track(d, name) < 0);

    t = malloc(sizeof(*t));
    if (!t)
        return -1;
    t->name = copy_string(name);
    t->keys = NULL;
    t->key_count = 0;
    if (!t->name) {
        free(t);
        return -1;
    }

    /* The result goes to a separate pointer because a failed realloc leaves the old array valid,
       and d->tracks must still point to it. */
    grown = realloc(d->tracks, sizeof(*grown) * (d->track_count + 1));
    if (!grown) {
        free(t->name);
        free(t);
        return -1;
    }
    d->tracks = grown;
    d->tracks[d->track_count++] = t;
    return (int)d->track_count - 1;
}

/* The whole file, so its size can be checked against its key count before
 * anything is believed. */
static unsigned char *read_whole_file(device *d, FILE *file, size_t *size)
{
    size_t capacity = 4096, used = 0, got;
    unsigned char *data = malloc(capacity), *grown;

    if (!data)
        return NULL;
    /* The room asked for is never zero, because a full buffer is doubled at once. A return of 0
       therefore means the end of the file or a read error, not a full buffer. */
    while ((got = d->file_read(data + used, 1, capacity - used, file)) > 0) {
        used += got;
        if (used == capacity) {
            grown = realloc(data, capacity * 2);
            if (!grown) {
                free(data);
                return NULL;
            }
            data = grown;
            capacity *= 2;
        }
    }
    *size = used;
    return data;
}

enum { file_key_size = 9 };

/* Keys of a track file that is exactly 4 + 9 * N bytes with known types;
 * anything else yields no keys. */
static int decode_track_file(const unsigned char *data, size_t size, key **keys)
{
    int32_t count, i;
    key *decoded;

    if (size < 4)
        return 0;
    memcpy(&count, data, 4);
    /* Two keys need exactly 4 + 2 * 9 = 22 bytes. The count is known to be positive before it is
       widened, and the 64-bit product cannot overflow. */
    if (count <= 0 || (uint64_t)size != 4 + (uint64_t)count * file_key_size)
        return 0;

    decoded = malloc(sizeof(*decoded) * (size_t)count);
    if (!decoded)
        return 0;
    for (i = 0; i < count; ++i) {
        const unsigned char *k = data + 4 + (size_t)i * file_key_size;
        /* Records lie 9 bytes apart, so their fields are not all aligned; memcpy reads them at any
           address. */
        memcpy(&decoded[i].row, k, 4);
        memcpy(&decoded[i].value, k + 4, 4);
        decoded[i].type = (signed char)k[8];
        if (decoded[i].type < hold || decoded[i].type > quadratic) {
            free(decoded);
            return 0;
        }
    }
    *keys = decoded;
    return count;
}

/* Expects a track without keys, as create_track leaves it: t->keys is replaced here, not freed. */
void load_track_file(device *d, track *t)
{
    size_t size = 0;
    unsigned char *data;
    key *keys = NULL;
    int count;
    FILE *file = d->file_open(track_file_path(d->base_name, t->name), "rb");

    if (!file)
        return;
    data = read_whole_file(d, file, &size);
    d->file_close(file);
    if (!data)
        return;

    count = decode_track_file(data, size, &keys);
    free(data);
    if (count > 0) {
        t->keys = keys;
        t->key_count = count;
    }
}

track *sync_lookup_track(device *d, const char *name)
{
    int idx = find_track(d, name);

    if (idx >= 0)
        return d->tracks[idx];

    idx = create_track(d, name);
    if (idx < 0)
        return NULL;
    /* The track is already in the list, so a file that yields no keys is not tried again when the
       name is next looked up. */
    if (!d->link)
        load_track_file(d, d->tracks[idx]);
    return d->tracks[idx];
}

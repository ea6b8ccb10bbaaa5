#ifndef ORV_SYNC_DEVICE_H
#define ORV_SYNC_DEVICE_H

#include <stddef.h>
#include <stdio.h>

#include "track.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Owner of a run's tracks; hands them out by name. Never destroyed. */
typedef struct device {
    char *base_name;
    track **tracks;
    size_t track_count;
    void *link; /* editor connection; always empty here */
    FILE *(*file_open)(const char *path, const char *mode);
    size_t (*file_read)(void *destination, size_t size, size_t count, FILE *file);
    int (*file_close)(FILE *file);
} device;

/* Null for a null or absolute base name, or when memory runs out. */
device *sync_new_device(const char *base);

/* Points the device at the decoded records, in their order. Returns 0, or -1
 * when memory runs out (the device is then left without tracks). */
int sync_install_tracks(device *d, track *records, size_t count);

/* Gives back the device and the tracks it created itself, those from index
 * `installed` on; the installed records belong to their table. Every track
 * pointer the device handed out is then invalid. */
void sync_free_device(device *d, size_t installed);

/* The track of that name, created empty and filled from its track file when
 * the device has none; null only when memory runs out. */
track *sync_lookup_track(device *d, const char *name);

/* Building blocks of the lookup. */
int find_track(device *d, const char *name);
int create_track(device *d, const char *name);
void load_track_file(device *d, track *t);

/* Both return a module-owned buffer that the next call overwrites. */
const char *track_file_path(const char *base, const char *name);
const char *escape_path_part(const char *part);

#ifdef __cplusplus
}
#endif

#endif

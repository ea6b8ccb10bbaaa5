/*
 * Turns track names into the pointers used for reading values. Every lookup goes through
 * lookUpTrack, which throws instead of returning null, so a SceneTracks returned from here is
 * complete.
 */
#include "scene/SceneTracks.h"

#include <new>

track* lookUpTrack(device* d, const char* name)
{
    track* found = sync_lookup_track(d, name);
    if (found == nullptr) throw std::bad_alloc();
    return found;
}

SceneTracks lookUpSceneTracks(device* d)
{
    SceneTracks tracks;
    tracks.endOfDemoSwitch = lookUpTrack(d, "killswitch");
    tracks.cameraPosition[0] = lookUpTrack(d, "camera:position:x");
    tracks.cameraPosition[1] = lookUpTrack(d, "camera:position:y");
    tracks.cameraPosition[2] = lookUpTrack(d, "camera:position:z");
    tracks.cameraTarget[0] = lookUpTrack(d, "camera:target:x");
    tracks.cameraTarget[1] = lookUpTrack(d, "camera:target:y");
    tracks.cameraTarget[2] = lookUpTrack(d, "camera:target:z");
    tracks.karaokeVisible = lookUpTrack(d, "karaoke:visible");
    tracks.karaokeIndex = lookUpTrack(d, "karaoke:index");
    tracks.lightY = lookUpTrack(d, "light.y");
    tracks.ship[0] = lookUpTrack(d, "ship:x");
    tracks.ship[1] = lookUpTrack(d, "ship:y");
    tracks.ship[2] = lookUpTrack(d, "ship:z");
    // There is no entry for x, so the index is one less than the axis number: 0 is y and 1 is z.
    tracks.shipRotation[0] = lookUpTrack(d, "ship:rotation:y");
    tracks.shipRotation[1] = lookUpTrack(d, "ship:rotation:z");
    // The index is one below the number in the name: crowd[0] holds "crowd:1".
    tracks.crowd[0] = lookUpTrack(d, "crowd:1");
    tracks.crowd[1] = lookUpTrack(d, "crowd:2");
    tracks.crowd[2] = lookUpTrack(d, "crowd:3");
    return tracks;
}

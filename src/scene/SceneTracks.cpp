#include "scene/SceneTracks.h"

SceneTracks lookUpSceneTracks(device* d)
{
    SceneTracks tracks;
    tracks.killswitch = sync_lookup_track(d, "killswitch");
    tracks.cameraPosition = {sync_lookup_track(d, "camera:position:x"), sync_lookup_track(d, "camera:position:y"),
                             sync_lookup_track(d, "camera:position:z")};
    tracks.cameraTarget = {sync_lookup_track(d, "camera:target:x"), sync_lookup_track(d, "camera:target:y"),
                           sync_lookup_track(d, "camera:target:z")};
    tracks.karaokeVisible = sync_lookup_track(d, "karaoke:visible");
    tracks.karaokeIndex = sync_lookup_track(d, "karaoke:index");
    tracks.lightY = sync_lookup_track(d, "light.y");
    tracks.ship = {sync_lookup_track(d, "ship:x"), sync_lookup_track(d, "ship:y"), sync_lookup_track(d, "ship:z")};
    tracks.shipRotation = {sync_lookup_track(d, "ship:rotation:y"), sync_lookup_track(d, "ship:rotation:z")};
    tracks.crowd = {sync_lookup_track(d, "crowd:1"), sync_lookup_track(d, "crowd:2"), sync_lookup_track(d, "crowd:3")};
    return tracks;
}

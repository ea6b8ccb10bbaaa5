#include "scene/SceneTable.h"

namespace {

AnimatedVector constant(float x, float y, float z) { return {x, y, z}; }
AnimatedVector same(track* t) { return {t, t, t}; }
AnimatedVector bound(track* x, track* y, track* z) { return {x, y, z}; }

SceneObjectDescription placed(const char* modelFile, AnimatedVector position, AnimatedVector rotation)
{
    SceneObjectDescription description;
    description.modelFile = modelFile;
    description.position = position;
    description.rotation = rotation;
    description.scale = constant(1.0f, 1.0f, 1.0f);
    return description;
}

// An audience member: all stand at the music area's origin, spread over its
// planet by their tilts, and pulse with their colour's crowd track.
SceneObjectDescription audience(const char* modelFile, float tiltX, float tiltZ, track* pulse)
{
    SceneObjectDescription description = placed(modelFile, constant(0.0f, -70.0f, 1570.0f), constant(tiltX, 0.0f, tiltZ));
    description.scale = same(pulse);
    return description;
}

}  // namespace

std::vector<SceneObjectDescription> sceneTable(device* d, const SceneTracks& tracks, const SlideList& slides)
{
    track* const red = tracks.crowd[0];
    track* const green = tracks.crowd[1];
    track* const blue = tracks.crowd[2];
    const AnimatedVector musicArea = constant(0.0f, -70.0f, 1570.0f);
    const AnimatedVector upright = constant(0.0f, 0.0f, 0.0f);

    std::vector<SceneObjectDescription> table;
    table.reserve(24);
    table.push_back(placed("entrance.glb", constant(0.0f, -40.0f, 1200.0f), constant(0.0f, 2.5f, 0.0f)));
    table.push_back(placed("funtours.glb", constant(20.0f, -20.0f, 1300.0f), upright));
    table.push_back(placed("kiosk.glb", constant(30.0f, -20.0f, 1380.0f), upright));
    table.push_back(placed("merch.glb", constant(40.0f, -50.0f, 1500.0f), upright));
    table.push_back(placed("merch_tolvo.glb",
                           bound(sync_lookup_track(d, "tolvo:x"), sync_lookup_track(d, "tolvo:y"),
                                 sync_lookup_track(d, "tolvo:z")),
                           AnimatedVector{0.0f, 0.0f, sync_lookup_track(d, "tolvo:rotation")}));
    table.push_back(audience("music_audience_r.glb", 0.0f, -0.2f, red));
    table.push_back(audience("music_audience_g.glb", 0.1f, -0.3f, green));
    table.push_back(audience("music_audience_g.glb", 0.3f, -0.5f, green));
    table.push_back(audience("music_audience_b.glb", -0.1f, -0.4f, blue));
    table.push_back(audience("music_audience_r.glb", 0.2f, -0.6f, red));
    table.push_back(audience("music_audience_b.glb", -0.4f, -0.6f, blue));
    table.push_back(audience("music_audience_r.glb", -0.4f, -0.2f, red));
    table.push_back(audience("music_audience_g.glb", -0.2f, -0.2f, green));
    table.push_back(audience("music_audience_b.glb", -0.3f, -0.3f, blue));
    table.push_back(audience("music_audience_g.glb", -0.4f, -0.4f, green));
    table.push_back(audience("music_audience_r.glb", 0.0f, -0.4f, red));
    table.push_back(placed("music.glb", musicArea, upright));

    SceneObjectDescription musicPlanet = placed("music_planet.glb", musicArea, upright);
    musicPlanet.paletteOffset = sync_lookup_track(d, "palette");
    table.push_back(musicPlanet);

    table.push_back(placed("dinner.glb", constant(0.0f, -60.0f, 1810.0f), constant(0.0f, -1.0f, 0.0f)));
    const AnimatedVector showPlace = constant(100.0f, -80.0f, 2100.0f);
    const AnimatedVector showTurn = constant(0.0f, 1.4f, 0.0f);
    table.push_back(placed("show.glb", showPlace, showTurn));

    SceneObjectDescription bigScreen = placed("show_bigscreen.glb", showPlace, showTurn);
    bigScreen.textureIndex = sync_lookup_track(d, "show:index");
    bigScreen.textures.emplace(slides.begin(), slides.end());
    table.push_back(bigScreen);

    table.push_back(placed("prizegiving.glb", constant(20.0f, -210.0f, 1900.0f), constant(0.0f, 3.3f, 0.0f)));

    const AnimatedVector ship = bound(tracks.ship[0], tracks.ship[1], tracks.ship[2]);
    table.push_back(placed("ship.glb", ship, AnimatedVector{0.0f, tracks.shipRotation[0], tracks.shipRotation[1]}));

    // The bird rides with the ship: the ship's position plus its own offset, its own rotation.
    SceneObjectDescription bird = placed("orvalle.glb", ship,
                                         bound(sync_lookup_track(d, "orvalle:rotation:x"),
                                               sync_lookup_track(d, "orvalle:rotation:y"),
                                               sync_lookup_track(d, "orvalle:rotation:z")));
    bird.offset = bound(sync_lookup_track(d, "orvalle:x"), sync_lookup_track(d, "orvalle:y"),
                        sync_lookup_track(d, "orvalle:z"));
    table.push_back(bird);
    return table;
}

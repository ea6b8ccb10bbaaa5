/*
 * Builds the scene's object descriptions from a constant table of rows. sceneTable walks the rows
 * in order and hands each cell to one TrackBinder, which passes constants through and turns names
 * into track pointers. The binder's map is seeded from the given SceneTracks, so those must be
 * filled in first; names it does not hold are looked up on the device. The descriptions carry bare
 * track and texture pointers, so the device and the slides' textures have to outlive their use.
 */
#include "scene/SceneTable.h"

#include <map>
#include <string>
#include <variant>

namespace {

// A value of the table: a constant, or the name of the track that drives it.
using Cell = std::variant<float, const char*>;
using Cells = std::array<Cell, 3>;

// The rows are filled by position, not by field name, so the order of these fields must match the
// columns of the table. The three cells of a vector are in x, y, z order.
struct Row {
    const char* modelFile;
    Cells position;
    Cells rotation;
    Cells scale;
    Cells offset;
    Cell paletteOffset;
    Cell textureIndex;
    // When true, the description receives the slide list as its textures. When false, they stay
    // absent and the materials show the palette.
    bool showsSlides;
};

constexpr Cells zero{0.0f, 0.0f, 0.0f};
// A description's scale starts at 0, so a model that should keep its own size needs this written
// in its row.
constexpr Cells unit{1.0f, 1.0f, 1.0f};
constexpr Cells musicArea{0.0f, -70.0f, 1570.0f};
// The stage and its big screen share this place and showTurn, so changing either constant moves
// both models together and keeps the screen fitted to the stage.
constexpr Cells showPlace{100.0f, -80.0f, 2100.0f};
constexpr Cells showTurn{0.0f, 1.4f, 0.0f};
// Named by both the ship's row and the bird's, which therefore end up with the same three track
// pointers.
constexpr Cells shipPath{"ship:x", "ship:y", "ship:z"};
constexpr Cells red{"crowd:1", "crowd:1", "crowd:1"};
constexpr Cells green{"crowd:2", "crowd:2", "crowd:2"};
constexpr Cells blue{"crowd:3", "crowd:3", "crowd:3"};

// The audience all stand at the music area's origin, spread over its planet
// by their tilts, and pulse with their colour's crowd track. The bird rides
// with the ship: the ship's position plus its own offset, its own rotation.
// clang-format off
const Row rows[] = {
    // model                  position                              rotation                                                         scale  offset                                 palette    slide
    {"entrance.glb",          {0.0f, -40.0f, 1200.0f},              {0.0f, 2.5f, 0.0f},                                              unit,  zero,                                  0.0f,      0.0f,         false},
    {"funtours.glb",          {20.0f, -20.0f, 1300.0f},             zero,                                                            unit,  zero,                                  0.0f,      0.0f,         false},
    {"kiosk.glb",             {30.0f, -20.0f, 1380.0f},             zero,                                                            unit,  zero,                                  0.0f,      0.0f,         false},
    {"merch.glb",             {40.0f, -50.0f, 1500.0f},             zero,                                                            unit,  zero,                                  0.0f,      0.0f,         false},
    {"merch_tolvo.glb",       {"tolvo:x", "tolvo:y", "tolvo:z"},    {0.0f, 0.0f, "tolvo:rotation"},                                  unit,  zero,                                  0.0f,      0.0f,         false},
    {"music_audience_r.glb",  musicArea,                            {0.0f, 0.0f, -0.2f},                                             red,   zero,                                  0.0f,      0.0f,         false},
    {"music_audience_g.glb",  musicArea,                            {0.1f, 0.0f, -0.3f},                                             green, zero,                                  0.0f,      0.0f,         false},
    {"music_audience_g.glb",  musicArea,                            {0.3f, 0.0f, -0.5f},                                             green, zero,                                  0.0f,      0.0f,         false},
    {"music_audience_b.glb",  musicArea,                            {-0.1f, 0.0f, -0.4f},                                            blue,  zero,                                  0.0f,      0.0f,         false},
    {"music_audience_r.glb",  musicArea,                            {0.2f, 0.0f, -0.6f},                                             red,   zero,                                  0.0f,      0.0f,         false},
    {"music_audience_b.glb",  musicArea,                            {-0.4f, 0.0f, -0.6f},                                            blue,  zero,                                  0.0f,      0.0f,         false},
    {"music_audience_r.glb",  musicArea,                            {-0.4f, 0.0f, -0.2f},                                            red,   zero,                                  0.0f,      0.0f,         false},
    {"music_audience_g.glb",  musicArea,                            {-0.2f, 0.0f, -0.2f},                                            green, zero,                                  0.0f,      0.0f,         false},
    {"music_audience_b.glb",  musicArea,                            {-0.3f, 0.0f, -0.3f},                                            blue,  zero,                                  0.0f,      0.0f,         false},
    {"music_audience_g.glb",  musicArea,                            {-0.4f, 0.0f, -0.4f},                                            green, zero,                                  0.0f,      0.0f,         false},
    {"music_audience_r.glb",  musicArea,                            {0.0f, 0.0f, -0.4f},                                             red,   zero,                                  0.0f,      0.0f,         false},
    {"music.glb",             musicArea,                            zero,                                                            unit,  zero,                                  0.0f,      0.0f,         false},
    {"music_planet.glb",      musicArea,                            zero,                                                            unit,  zero,                                  "palette", 0.0f,         false},
    {"dinner.glb",            {0.0f, -60.0f, 1810.0f},              {0.0f, -1.0f, 0.0f},                                             unit,  zero,                                  0.0f,      0.0f,         false},
    {"show.glb",              showPlace,                            showTurn,                                                        unit,  zero,                                  0.0f,      0.0f,         false},
    {"show_bigscreen.glb",    showPlace,                            showTurn,                                                        unit,  zero,                                  0.0f,      "show:index", true},
    {"prizegiving.glb",       {20.0f, -210.0f, 1900.0f},            {0.0f, 3.3f, 0.0f},                                              unit,  zero,                                  0.0f,      0.0f,         false},
    {"ship.glb",              shipPath,                             {0.0f, "ship:rotation:y", "ship:rotation:z"},                    unit,  zero,                                  0.0f,      0.0f,         false},
    {"orvalle.glb",           shipPath,                             {"orvalle:rotation:x", "orvalle:rotation:y", "orvalle:rotation:z"}, unit, {"orvalle:x", "orvalle:y", "orvalle:z"}, 0.0f,  0.0f,         false},
};
// clang-format on

// Turns cells into values. Tracks the driver looked up before the table are
// reused; the others are looked up here, once each, in the table's order.
class TrackBinder {
public:
    // Seeds the map with the groups of SceneTracks that rows name as well. The camera, karaoke,
    // light and switch tracks are left out because no row uses them.
    TrackBinder(device* d, const SceneTracks& tracks) : device_(d)
    {
        // The key is the track's own name, which has to equal the text in a row for the entry to
        // be found. The pointer is followed here, so a SceneTracks still holding its null defaults
        // must not be passed in.
        const auto keep = [this](track* t) { known_[t->name] = t; };
        for (track* t : tracks.ship) keep(t);
        for (track* t : tracks.shipRotation) keep(t);
        for (track* t : tracks.crowd) keep(t);
    }

    // Gives the float itself for a constant cell and a track pointer for a named one. "ship:x" is
    // found among the seeded tracks, while "tolvo:x" misses, is looked up on the device, stored
    // and then returned.
    AnimatedValue bind(const Cell& cell)
    {
        // get_if yields null when the cell holds a name, so a constant of 0 is still recognised as
        // a constant.
        if (const float* constant = std::get_if<float>(&cell)) return *constant;
        const char* name = std::get<const char*>(cell);
        auto found = known_.find(name);
        // The lookup runs before anything is stored, so if it throws, the map gains no null entry.
        if (found == known_.end()) found = known_.emplace(name, lookUpTrack(device_, name)).first;
        return found->second;
    }

    // Binds x, then y, then z, so new tracks on a vector are looked up in axis order.
    AnimatedVector bind(const Cells& cells)
    {
        AnimatedVector values;
        for (int axis = 0; axis < 3; ++axis) values[axis] = bind(cells[axis]);
        return values;
    }

private:
    device* device_;
    std::map<std::string, track*> known_;
};

}  // namespace

// Returns one description for each row, in row order. A failed lookup throws out of here and the
// part-built table is discarded.
std::vector<SceneObjectDescription> sceneTable(device* d, const SceneTracks& tracks, const SlideList& slides)
{
    // One binder serves the whole table, so rows that name the same track share one pointer and
    // one lookup.
    TrackBinder binder(d, tracks);
    std::vector<SceneObjectDescription> table;
    table.reserve(std::size(rows));
    for (const Row& row : rows) {
        // A fresh description for each row, so textures set for one object cannot carry over to
        // the next.
        SceneObjectDescription description;
        description.modelFile = row.modelFile;
        // The order of these calls is also the order of new lookups. For "orvalle.glb" the
        // position is already known, then the three rotation tracks are looked up, and the three
        // offset tracks after them.
        description.position = binder.bind(row.position);
        description.rotation = binder.bind(row.rotation);
        description.scale = binder.bind(row.scale);
        description.offset = binder.bind(row.offset);
        description.paletteOffset = binder.bind(row.paletteOffset);
        description.textureIndex = binder.bind(row.textureIndex);
        // Copies the slide pointers, not the textures, and keeps their order, which "show:index"
        // relies on.
        if (row.showsSlides) description.textures.emplace(slides.begin(), slides.end());
        table.push_back(std::move(description));
    }
    return table;
}

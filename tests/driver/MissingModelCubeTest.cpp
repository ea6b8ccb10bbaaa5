// An intro whose asset store has no "ship.glb": the ship stands in as a unit
// cube, and the frame shows that cube where the ship flies. A model the store
// holds but cannot hand over is no missing model.
#include "assets/AssetStore.h"
#include "driver/RaylibException.h"
#include "offscreen/FrameGrabber.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <raymath.h>

#include <optional>

namespace {

// Close behind the launching ship, which fills the middle of the frame.
constexpr double shipInView = 280.0;

TEST(MissingModel, StandsInAsAUnitCubeWhereTheShipFlies)
{
    FrameGrabber grabber;
    Intro& intro = grabber.intro();
    int ship = -1;
    for (std::size_t i = 0; i < intro.descriptions().size(); ++i)
        if (intro.descriptions()[i].modelFile == "ship.glb") ship = static_cast<int>(i);
    ASSERT_GE(ship, 0);

    const SceneObject& cube = intro.objects()[ship];
    const Model& model = cube.model();
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_EQ(model.meshes[0].vertexCount, 24);  // six faces of four corners
    EXPECT_EQ(model.materialCount, 1);
    EXPECT_EQ(cube.animationCount(), 0);
    const BoundingBox box = GetMeshBoundingBox(model.meshes[0]);
    EXPECT_EQ(Vector3Subtract(box.max, box.min).x, 1.0f);

    std::optional<Image> frame = grabber.grab(shipInView);
    ASSERT_TRUE(frame.has_value());
    const Vector3 place{model.transform.m12, model.transform.m13, model.transform.m14};
    const Vector2 onScreen = GetWorldToScreenEx(place, intro.camera(), frame->width, frame->height);
    ASSERT_TRUE(onScreen.x >= 0 && onScreen.x < frame->width && onScreen.y >= 0 && onScreen.y < frame->height)
        << "the ship is off screen at row " << shipInView;

    int lit = 0;
    const int reach = 12;
    for (int y = static_cast<int>(onScreen.y) - reach; y <= static_cast<int>(onScreen.y) + reach; ++y)
        for (int x = static_cast<int>(onScreen.x) - reach; x <= static_cast<int>(onScreen.x) + reach; ++x) {
            const Color c = GetImageColor(*frame, x, y);
            if (c.r + c.g + c.b > 60) ++lit;
        }
    UnloadImage(*frame);
    EXPECT_GT(lit, 100) << "around (" << onScreen.x << ", " << onScreen.y << ")";
}

// Every copy fails, as the store's do when memory runs out.
unsigned char* storeOutOfMemory(const char*, int* dataSize)
{
    *dataSize = 0;
    return nullptr;
}

TEST(MissingModel, AModelTheStoreCannotCopyIsAFailureNotACube)
{
    FrameGrabber grabber;
    SetLoadFileDataCallback(storeOutOfMemory);
    SceneObjectDescription description;
    description.modelFile = "music.glb";
    try {
        SceneObject object(description, grabber.intro().frame());
        ADD_FAILURE() << "music.glb was built without its bytes, as a model of " << object.model().meshCount
                      << " meshes";
    } catch (const raylib::RaylibException& failure) {
        EXPECT_STREQ(failure.what(), "Failed to load Model from music.glb");
    }
    description.modelFile = "ship.glb";  // not in this store: still the cube
    const SceneObject cube(description, grabber.intro().frame());
    EXPECT_EQ(cube.model().meshCount, 1);
    SetLoadFileDataCallback(LoadEmbeddedFileData);
}

}  // namespace

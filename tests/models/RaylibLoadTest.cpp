#include <gtest/gtest.h>

#include <raylib.h>

#include <cstring>
#include <string>

namespace {

struct Expected {
    const char* file;
    int meshes;
    int fileMaterials;  // the loader adds its default material in front
    int bones;
    int keyframes;  // of the one animation; 0: no animation loads
};

// Key frames at 60 per second over the animation's duration, plus one.
const Expected kModels[] = {
    {"orvalle.glb", 1, 1, 0, 0},
    {"entrance.glb", 8, 3, 0, 0},
    {"merch.glb", 7, 1, 29, 52},
    {"funtours.glb", 4, 1, 3, 121},
    {"kiosk.glb", 8, 1, 0, 0},
    {"music.glb", 7, 1, 3, 28},
    {"music_planet.glb", 1, 1, 0, 0},
    {"dinner.glb", 5, 1, 0, 0},
    {"music_audience_b.glb", 2, 1, 0, 0},
    {"music_audience_g.glb", 2, 1, 0, 0},
    {"music_audience_r.glb", 2, 1, 0, 0},
    {"show.glb", 4, 1, 2, 28},
    {"show_bigscreen.glb", 1, 1, 0, 0},
    {"prizegiving.glb", 8, 1, 0, 0},
    {"merch_tolvo.glb", 1, 1, 0, 0},
    {"ship.glb", 1, 1, 0, 0},
};

class RaylibModels : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(64, 64, "models");
    }
    static void TearDownTestSuite() { CloseWindow(); }
};

TEST_F(RaylibModels, LoadWithTheCataloguedMeshesMaterialsAndAnimations)
{
    ASSERT_TRUE(IsWindowReady());
    for (const Expected& e : kModels) {
        SCOPED_TRACE(e.file);
        std::string path = std::string(ORV_ASSET_DIR) + "/" + e.file;
        Model model = LoadModel(path.c_str());
        EXPECT_EQ(model.meshCount, e.meshes);
        EXPECT_EQ(model.materialCount, e.fileMaterials + 1);
        EXPECT_EQ(model.skeleton.boneCount, e.bones);
        int count = 0;
        ModelAnimation* animations = LoadModelAnimations(path.c_str(), &count);
        if (e.keyframes == 0) {
            EXPECT_EQ(count, 0);
        } else {
            ASSERT_EQ(count, 1);
            EXPECT_EQ(animations[0].keyframeCount, e.keyframes);
            EXPECT_EQ(animations[0].boneCount, e.bones);
            // Some frame of the loop moves the skinned mesh away from its rest pose.
            bool moved = false;
            for (int frame = 0; frame < e.keyframes && !moved; frame += 3) {
                UpdateModelAnimation(model, animations[0], float(frame));
                for (int m = 0; m < model.meshCount; ++m) {
                    const Mesh& mesh = model.meshes[m];
                    if (mesh.boneIndices && mesh.animVertices &&
                        std::memcmp(mesh.animVertices, mesh.vertices,
                                    sizeof(float) * 3 * size_t(mesh.vertexCount)) != 0)
                        moved = true;
                }
            }
            EXPECT_TRUE(moved);
        }
        UnloadModelAnimations(animations, count);
        UnloadModel(model);
    }
}

}  // namespace

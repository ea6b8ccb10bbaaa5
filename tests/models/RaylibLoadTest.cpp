/*
 * Loads every catalogue model through raylib and compares what arrives with the table of expected
 * facts. A hidden window is opened once for all the models, and each test unloads what it loaded
 * before that window closes.
 */
#include <gtest/gtest.h>

#include <raylib.h>

#include "ModelFacts.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

class RaylibModels : public testing::TestWithParam<std::string> {
protected:
    // Loading a model uploads its meshes to the graphics card, which needs the context that the
    // window brings.
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(64, 64, "models");
    }
    static void TearDownTestSuite() { CloseWindow(); }
};

// raylib loads an animation only for a skin, sampled at 60 key frames a
// second over its duration, plus one.
int keyframesOf(const ModelFacts& facts)
{
    if (facts.joints == 0 || facts.channels == 0) return 0;
    // Rounds rather than truncates, as the float product may land just under a whole number. A
    // duration of 0.85 gives 51 steps and so 52 key frames.
    return int(std::lround(facts.duration * 60.0f)) + 1;
}

TEST_P(RaylibModels, LoadWithTheirMeshesMaterialsAndAnimations)
{
    ASSERT_TRUE(IsWindowReady());
    const ModelFacts* facts = factsOf(GetParam());
    ASSERT_NE(facts, nullptr) << "no facts for " << GetParam() << " in ModelFacts.h";
    const ModelFacts& e = *facts;
    const int bones = int(e.joints), keyframes = keyframesOf(e);
    {
        std::string path = std::string(ORV_ASSET_DIR) + "/" + GetParam();
        Model model = LoadModel(path.c_str());
        EXPECT_EQ(model.meshCount, int(e.meshes));
        // The loader adds its default material in front of the file's.
        EXPECT_EQ(model.materialCount, int(e.materials.size()) + 1);
        EXPECT_EQ(model.skeleton.boneCount, bones);
        int count = 0;
        ModelAnimation* animations = LoadModelAnimations(path.c_str(), &count);
        if (keyframes == 0) {
            EXPECT_EQ(count, 0);
        } else {
            // Stops before the first animation is read if there is none.
            ASSERT_EQ(count, 1);
            EXPECT_EQ(animations[0].keyframeCount, keyframes);
            EXPECT_EQ(animations[0].boneCount, bones);
            // Some frame of the loop moves the skinned mesh away from its rest pose.
            bool moved = false;
            // Every third frame is enough to notice motion, and the search ends at the first
            // difference.
            for (int frame = 0; frame < keyframes && !moved; frame += 3) {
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

INSTANTIATE_TEST_SUITE_P(Models, RaylibModels, testing::ValuesIn(catalogueModels()), testNameOf);

}  // namespace

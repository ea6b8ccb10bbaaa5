/*
 * Checks the built .glb models against the facts in ModelFacts.h, the scene table and the palette.
 * The parameterised tests run once for each file of catalogueModels(), with its facts looked up
 * before the body starts; the plain tests look at particular files or at the whole set. Tests that
 * need a model load it afresh, walk its JSON and read vertex data through the accessors. Colours
 * are checked by turning texture coordinates back into palette bands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Glb.h"
#include "ModelFacts.h"
#include "palette/Palette.h"
#include "scene/SceneTable.h"

namespace {

using nlohmann::json;

std::string pathOf(std::string_view file)
{
    return std::string(ORV_ASSET_DIR) + "/" + std::string(file);
}

// The scene table's model files, one entry an object.
std::vector<std::string> sceneModels()
{
    // Only the file names are wanted, so a device made for a base that isn't there and an empty
    // slide list are enough to build the table. The names are copied into strings before the
    // device is freed.
    device* empty = sync_new_device("no-such-base");
    SlideList slides{};
    std::vector<std::string> files;
    for (const SceneObjectDescription& d : sceneTable(empty, lookUpSceneTracks(empty), slides))
        files.push_back(d.modelFile);
    sync_free_device(empty, 0);
    return files;
}

// Flattens the meshes in file order, so index 0 is the first primitive of the first mesh. The
// entries are JSON copies; reading their vertex data still needs the Glb they came from.
std::vector<json> primitives(const Glb& glb)
{
    std::vector<json> all;
    for (const auto& mesh : glb.gltf["meshes"])
        for (const auto& p : mesh["primitives"]) all.push_back(p);
    return all;
}

// Palette band of every vertex of a primitive, checking that u sits on
// texels 3 to 6 of its band and v inside the strip's middle rows.
std::set<int> bandsOf(const Glb& glb, const json& primitive)
{
    std::vector<float> uv = glb.read<float>(primitive["attributes"]["TEXCOORD_0"]);
    std::set<int> bands;
    for (std::size_t i = 0; i < uv.size(); i += 2) {
        float texel = uv[i] * palette::stripWidth;
        // The cast drops the fraction, leaving the band's number; what remains of the texel
        // position is the place inside that band.
        int band = int(texel / palette::texelsPerBand);
        float inBand = texel - float(palette::texelsPerBand * band);
        EXPECT_GE(inBand, 3.0f) << "u " << uv[i];
        EXPECT_LE(inBand, 6.0f) << "u " << uv[i];
        EXPECT_GE(uv[i + 1], 0.375f);
        EXPECT_LE(uv[i + 1], 0.667f);
        // The set gathers the bands of all vertices, so a caller comparing it with an exact set
        // catches a missing colour as well as a stray one.
        bands.insert(band);
    }
    return bands;
}

// Runs each test once per model file. A fatal failure in SetUp makes the framework skip the test
// body, so facts() is not called on a null pointer when a model has no entry.
class CatalogueFile : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        facts_ = factsOf(GetParam());
        ASSERT_NE(facts_, nullptr) << "no facts for " << GetParam() << " in ModelFacts.h";
    }
    const ModelFacts& facts() const { return *facts_; }

private:
    const ModelFacts* facts_ = nullptr;
};

TEST_P(CatalogueFile, IsSelfContainedGlbWithOneBuffer)
{
    const ModelFacts& e = facts();
    Glb glb(pathOf(e.file));
    EXPECT_EQ(glb.declaredLength, glb.bytes.size());
    ASSERT_EQ(glb.gltf["buffers"].size(), 1u);
    // A buffer without a uri takes its data from the file's own binary chunk.
    EXPECT_FALSE(glb.gltf["buffers"][0].contains("uri"));
    // The chunk may be longer than the buffer because GLB pads chunks to four bytes: a 10-byte
    // buffer sits in a 12-byte chunk.
    EXPECT_LE(glb.gltf["buffers"][0]["byteLength"].get<std::size_t>(), glb.bin.size());
    for (const char* absent : {"images", "textures", "samplers"})
        EXPECT_FALSE(glb.gltf.contains(absent)) << absent;
}

TEST_P(CatalogueFile, PrimitivesHaveTheLoaderFormats)
{
    const ModelFacts& e = facts();
    Glb glb(pathOf(e.file));
    auto all = primitives(glb);
    EXPECT_EQ(all.size(), e.meshes);
    std::size_t skinned = 0;
    for (const auto& p : all) {
        // In glTF a missing mode means 4, a triangle list, so both spellings pass.
        EXPECT_EQ(p.value("mode", 4), 4);
        const auto& attributes = p["attributes"];
        bool isSkinned = attributes.contains("JOINTS_0");
        skinned += isSkinned;
        std::set<std::string> names;
        for (auto it = attributes.begin(); it != attributes.end(); ++it) names.insert(it.key());
        std::set<std::string> expected{"POSITION", "NORMAL", "TEXCOORD_0"};
        if (isSkinned) expected.insert({"JOINTS_0", "WEIGHTS_0"});
        // The sets must be equal, so an extra attribute fails just as a missing one does.
        EXPECT_EQ(names, expected);
        auto format = [&](const char* name) {
            const auto& a = glb.accessor(attributes[name]);
            return std::pair{a["componentType"].get<int>(), a["type"].get<std::string>()};
        };
        // glTF component types: 5126 is float, 5121 unsigned byte and 5123 unsigned short.
        EXPECT_EQ(format("POSITION"), (std::pair{5126, std::string("VEC3")}));
        EXPECT_EQ(format("NORMAL"), (std::pair{5126, std::string("VEC3")}));
        EXPECT_EQ(format("TEXCOORD_0"), (std::pair{5126, std::string("VEC2")}));
        if (isSkinned) {
            EXPECT_EQ(format("JOINTS_0"), (std::pair{5121, std::string("VEC4")}));
            EXPECT_EQ(format("WEIGHTS_0"), (std::pair{5126, std::string("VEC4")}));
        }
        const auto& indices = glb.accessor(p["indices"]);
        EXPECT_EQ(indices["componentType"], 5123);
        // A triangle list takes three indices a triangle, so any remainder would be a broken one.
        EXPECT_EQ(indices["count"].get<std::size_t>() % 3, 0u);
        // The big screen is left out because its texture coordinates span a whole slide instead of
        // pointing at palette bands.
        if (e.file != "show_bigscreen.glb") bandsOf(glb, p);
    }
    // A model with joints has exactly one skinned primitive, a model without them has none.
    EXPECT_EQ(skinned, e.joints ? 1u : 0u);
}

TEST_P(CatalogueFile, MeshNodesAreUntransformedAndMaterialsArePalette)
{
    const ModelFacts& e = facts();
    Glb glb(pathOf(e.file));
    for (const auto& node : glb.gltf["nodes"]) {
        // Nodes that carry no mesh, such as joints, may have transforms.
        if (!node.contains("mesh")) continue;
        for (const char* key : {"translation", "rotation", "scale", "matrix"})
            EXPECT_FALSE(node.contains(key)) << key;
    }
    std::vector<std::string> names;
    for (const auto& m : glb.gltf["materials"]) {
        names.push_back(m["name"]);
        EXPECT_EQ(m["pbrMetallicRoughness"]["baseColorFactor"], json({0.8, 0.8, 0.8, 1.0}));
    }
    // Compared as lists, so the order of the materials counts too.
    EXPECT_EQ(names, e.materials);
}

TEST_P(CatalogueFile, SkinAndAnimationMatchTheCatalogue)
{
    const ModelFacts& e = facts();
    Glb glb(pathOf(e.file));
    const auto& nodes = glb.gltf["nodes"];
    if (e.joints == 0) {
        EXPECT_FALSE(glb.gltf.contains("skins"));
    } else {
        ASSERT_EQ(glb.gltf["skins"].size(), 1u);
        const auto& joints = glb.gltf["skins"][0]["joints"];
        EXPECT_EQ(joints.size(), e.joints);
        // One inverse bind matrix for each joint.
        EXPECT_EQ(glb.accessor(glb.gltf["skins"][0]["inverseBindMatrices"])["count"], e.joints);
        // The loader needs a parent above the first joint, and parents before children.
        std::size_t first = joints[0];
        bool parented = false;
        // Searches all nodes, since the parent of the first joint need not be a joint itself.
        for (const auto& n : nodes)
            for (const auto& child : n.value("children", json::array())) parented |= child == first;
        EXPECT_TRUE(parented);
        // Each later joint must be a child of some joint listed before it: joint 2 passes under
        // joint 0 or 1. A second root in the list therefore fails.
        for (std::size_t j = 1; j < joints.size(); ++j) {
            bool parentEarlier = false;
            for (std::size_t k = 0; k < j; ++k)
                for (const auto& child : nodes[joints[k].get<std::size_t>()].value("children", json::array()))
                    parentEarlier |= child == joints[j];
            EXPECT_TRUE(parentEarlier) << "joint " << j;
        }
    }
    if (e.channels == 0) {
        EXPECT_FALSE(glb.gltf.contains("animations"));
        return;
    }
    ASSERT_EQ(glb.gltf["animations"].size(), 1u);
    const auto& animation = glb.gltf["animations"][0];
    EXPECT_EQ(animation["channels"].size(), e.channels);
    float duration = 0;
    for (const auto& sampler : animation["samplers"]) {
        EXPECT_EQ(sampler["interpolation"], "LINEAR");
        // The animation lasts until the latest key of any sampler. The accessor's max gives that
        // time without reading the keys.
        duration = std::max(duration, glb.accessor(sampler["input"])["max"][0].get<float>());
    }
    EXPECT_FLOAT_EQ(duration, e.duration);
    std::set<std::size_t> jointNodes;
    if (e.joints)
        for (const auto& j : glb.gltf["skins"][0]["joints"]) jointNodes.insert(j.get<std::size_t>());
    for (const auto& channel : animation["channels"]) {
        // All channels must agree: with nodeAnimation set none may target a joint, otherwise each
        // must. A model without joints leaves the set empty, so its animation passes only as a
        // node animation.
        bool onJoint = jointNodes.count(channel["target"]["node"].get<std::size_t>()) > 0;
        EXPECT_EQ(onJoint, !e.nodeAnimation);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CatalogueFile, testing::ValuesIn(catalogueModels()), testNameOf);

// Checks one direction, from scene and facts to the catalogue. The other, that a catalogued model
// has facts, is checked by the fixture's SetUp.
TEST(Catalogue, HoldsEverySceneModelAndEveryModelHasFacts)
{
    for (const std::string& file : sceneModels()) EXPECT_TRUE(catalogue::holds(file)) << file;
    for (const ModelFacts& facts : modelFacts) EXPECT_TRUE(catalogue::holds(facts.file)) << facts.file;
}

TEST(Catalogue, BigScreenIsTheSlideRectangle)
{
    Glb glb(pathOf("show_bigscreen.glb"));
    auto parts = primitives(glb);
    const auto& p = parts.at(0);
    auto positions = glb.read<float>(p["attributes"]["POSITION"]);
    auto normals = glb.read<float>(p["attributes"]["NORMAL"]);
    auto uvs = glb.read<float>(p["attributes"]["TEXCOORD_0"]);
    auto indices = glb.read<std::uint16_t>(p["indices"]);
    EXPECT_EQ(indices.size(), 6u);
    // Four corners of three floats each; fatal because the loop below indexes them.
    ASSERT_EQ(positions.size(), 12u);
    for (std::size_t v = 0; v < 4; ++v) {
        float x = positions[3 * v], y = positions[3 * v + 1], z = positions[3 * v + 2];
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(std::fabs(y), 22.5f);
        EXPECT_EQ(std::fabs(z), 40.0f);
        EXPECT_EQ(normals[3 * v], 1.0f);
        // The screen is 80 wide along z and 45 high along y. The corner at z = 40, y = 22.5 gets
        // (0, 0), the one at z = -40, y = -22.5 gets (1, 1), so the whole slide fills it.
        EXPECT_FLOAT_EQ(uvs[2 * v], (40 - z) / 80);
        EXPECT_FLOAT_EQ(uvs[2 * v + 1], (22.5f - y) / 45);
    }
    // Both triangles wind counter-clockwise seen from +x.
    for (std::size_t t = 0; t < 6; t += 3) {
        auto at = [&](int k) { return &positions[3 * indices[t + std::size_t(k)]]; };
        float e1y = at(1)[1] - at(0)[1], e1z = at(1)[2] - at(0)[2];
        float e2y = at(2)[1] - at(0)[1], e2z = at(2)[2] - at(0)[2];
        // This is the x component of the cross product of two edges; a positive value means the
        // triangle faces +x, as the normals do.
        EXPECT_GT(e1y * e2z - e1z * e2y, 0.0f);
    }
}

TEST(Catalogue, AudienceFiguresDifferOnlyInBodyColour)
{
    const std::pair<const char*, int> files[] = {
        {"music_audience_r.glb", 7}, {"music_audience_g.glb", 12}, {"music_audience_b.glb", 16}};
    Glb first(pathOf(files[0].first));
    for (auto [file, bodyBand] : files) {
        Glb glb(pathOf(file));
        // The whole JSON must match, so the files can differ only in their binary data.
        EXPECT_EQ(glb.gltf, first.gltf) << file;
        auto parts = primitives(glb);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(bandsOf(glb, parts[0]), std::set<int>{bodyBand}) << file;
        EXPECT_EQ(bandsOf(glb, parts[1]), std::set<int>{3}) << file;
        // Compares the body's shape float by float; the two band checks above cover its colour and
        // that of the second part.
        for (const char* attribute : {"POSITION", "NORMAL"})
            EXPECT_EQ(glb.read<float>(parts[0]["attributes"][attribute]),
                      first.read<float>(primitives(first)[0]["attributes"][attribute]));
    }
}

// The strip's colours band by band: the models' bands point into this order.
TEST(Catalogue, PaletteStripHoldsItsColoursInOrder)
{
    const std::uint32_t table[palette::bandCount] = {
        0xbe4a2f, 0xd77643, 0xead4aa, 0xe4a672, 0xb86f50, 0x733e39, 0x3e2731, 0xa22633,
        0xe43b44, 0xf75900, 0xfeae34, 0xfee761, 0x63c74d, 0x3e8948, 0x265c42, 0x193c3e,
        0x124e89, 0x0099db, 0x2ce8f5, 0xffffff, 0xc0cbdc, 0x8b9bb4, 0x5a6988, 0x3a4466,
        0x262b44, 0x181425, 0xff0044, 0x68386c, 0xb55088, 0xf6757a, 0xe8b796, 0xc28569};
    for (int band = 0; band < palette::bandCount; ++band) {
        const palette::Colour c = palette::colourOf(band);
        EXPECT_EQ(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b, table[band]) << "band " << band;
    }
}

TEST(Catalogue, MusicPlanetUsesRedAndOrangeOnly)
{
    Glb glb(pathOf("music_planet.glb"));
    // Both bands have to occur, and only the first primitive is looked at.
    EXPECT_EQ(bandsOf(glb, primitives(glb).at(0)),
              (std::set<int>{palette::band::red, palette::band::orange}));
}

TEST(Catalogue, WholeSceneStaysWithinTriangleAndSizeBudgets)
{
    std::size_t sceneTriangles = 0, bytes = 0;
    // Counts a model once for each object that uses it, as it is drawn: two objects sharing a
    // 500-triangle model add 1000. The byte total below counts each catalogued file once.
    for (const std::string& file : sceneModels()) {
        Glb glb(pathOf(file));
        for (const auto& p : primitives(glb))
            sceneTriangles += glb.accessor(p["indices"])["count"].get<std::size_t>() / 3;
    }
    for (const std::string& file : catalogueModels()) bytes += Glb(pathOf(file)).bytes.size();
    std::printf("scene triangles %zu, model bytes %zu\n", sceneTriangles, bytes);
    EXPECT_LT(sceneTriangles, 60000u);
    // The lower bound makes a set of nearly empty models fail as well.
    EXPECT_GT(bytes, 500000u);
    EXPECT_LT(bytes, 2000000u);
}

TEST(Catalogue, GeneratorIsDeterministic)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("modelgen-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string(ORV_MODELGEN) + " " + dir.string() + " > /dev/null";
    // Fatal, because without the generator's output there is nothing to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const std::string& file : catalogueModels()) {
        Glb again((dir / file).string());
        Glb built(pathOf(file));
        // Compares whole files, so even a change in JSON layout or padding fails.
        EXPECT_EQ(again.bytes, built.bytes) << file;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

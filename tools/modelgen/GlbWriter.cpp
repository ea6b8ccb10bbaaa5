/*
 * Turns a model into the bytes of a binary glTF file. GlbBuilder walks the parts, joints and
 * animations, appending raw numbers to one binary buffer and describing each stretch of it with a
 * buffer view and an accessor; the JSON refers to these by index. The node order is a contract
 * between build() and encode(): parts come first, then one armature node, then the joints. The
 * accessor and view lists go into the JSON only after the last data has been added, and
 * container() then wraps text and buffer as two chunks.
 */
#include "GlbWriter.h"

#include "Rig.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

namespace modelgen {

namespace {

using nlohmann::json;

// Numeric codes fixed by glTF, which takes them from OpenGL: component types here, buffer view
// targets below.
constexpr int floatType = 5126, unsignedByteType = 5121, unsignedShortType = 5123;
constexpr int arrayBuffer = 34962, elementArrayBuffer = 34963;

// One output vertex, bound to a single joint. The joint is written to the file only for skinned
// parts.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t joint;

    // Lets primitive() find repeated vertices in a std::map. Two corners merge only when all nine
    // values are equal, with no tolerance, so the same point with another normal, colour or joint
    // stays separate.
    auto key() const
    {
        return std::make_tuple(position[0], position[1], position[2], normal[0], normal[1], normal[2], uv[0],
                               uv[1], joint);
    }
};

// Collects one file's contents in its members as the methods run. Nothing resets them, so a
// builder serves for one build() call.
class GlbBuilder {
public:
    explicit GlbBuilder(const Model& model) : model_(model) {}

    // Meshes, skin and animations append to the buffer as they are encoded, so their order here
    // sets the byte layout.
    std::vector<std::uint8_t> build()
    {
        gltf_["asset"] = {{"version", "2.0"}, {"generator", "orvalle34 modelgen"}};
        gltf_["materials"] = json::array();
        for (auto& name : model_.materials)
            gltf_["materials"].push_back({{"name", name},
                                          {"pbrMetallicRoughness",
                                           {{"baseColorFactor", {0.8, 0.8, 0.8, 1.0}},
                                            {"metallicFactor", 0.0},
                                            {"roughnessFactor", 0.5}}}});

        json nodes = json::array(), meshes = json::array(), roots = json::array();
        for (std::size_t i = 0; i < model_.parts.size(); ++i) {
            const Part& part = model_.parts[i];
            meshes.push_back({{"name", part.name}, {"primitives", json::array({primitive(part)})}});
            // Each part adds exactly one mesh and one node, so part i, mesh i and node i share an
            // index. encode() relies on this for channels that target a part.
            json node = {{"name", part.name}, {"mesh", i}};
            // Refers to the single skin added below, which exists only if the model has joints.
            if (part.skinned) node["skin"] = 0;
            nodes.push_back(node);
            roots.push_back(i);
        }
        if (!model_.joints.empty()) {
            // The skeleton hangs under a parent node: the animation loader needs the
            // root joint to have one.
            std::size_t armature = nodes.size(), first = armature + 1;
            // With four parts and three joints, the armature is node 4 and the joints are nodes 5,
            // 6 and 7. Only the first joint is attached here, so it has to be the root from which
            // the others descend.
            nodes.push_back({{"name", "Armature"}, {"children", json::array({first})}});
            roots.push_back(armature);
            json joints = json::array();
            for (std::size_t j = 0; j < model_.joints.size(); ++j) {
                const Joint& joint = model_.joints[j];
                json node = {{"name", joint.name},
                             {"translation", {joint.rest.x, joint.rest.y, joint.rest.z}}};
                const Quat& q = joint.restRotation;
                // glTF takes a missing rotation as identity, so an unrotated joint can leave it
                // out.
                if (q.x != 0 || q.y != 0 || q.z != 0) node["rotation"] = {q.x, q.y, q.z, q.w};
                json children = json::array();
                // Joints store their parent but glTF stores children, so each joint searches the
                // whole list for those naming it as parent.
                for (std::size_t k = 0; k < model_.joints.size(); ++k)
                    if (model_.joints[k].parent == int(j)) children.push_back(first + k);
                // glTF does not allow an empty children array, so leaf joints omit the key.
                if (!children.empty()) node["children"] = children;
                nodes.push_back(node);
                joints.push_back(first + j);
            }
            gltf_["skins"] = json::array({{{"name", "Armature"},
                                           {"joints", joints},
                                           {"skeleton", first},
                                           {"inverseBindMatrices", inverseBindMatrices()}}});
        }
        gltf_["meshes"] = meshes;
        gltf_["nodes"] = nodes;
        gltf_["scene"] = 0;
        gltf_["scenes"] = json::array({{{"name", "Scene"}, {"nodes", roots}}});
        if (!model_.animations.empty()) {
            gltf_["animations"] = json::array();
            for (auto& animation : model_.animations) gltf_["animations"].push_back(encode(animation));
        }
        // These assignments copy the lists, so an accessor or view added after this point would be
        // absent from the JSON. The buffer length is likewise taken as it stands now.
        gltf_["accessors"] = accessors_;
        gltf_["bufferViews"] = views_;
        gltf_["buffers"] = json::array({{{"byteLength", binary_.size()}}});
        return container();
    }

private:
    // Appends raw bytes as a new buffer view, aligned to four bytes.
    std::size_t addView(const void* data, std::size_t bytes, int target)
    {
        while (binary_.size() % 4) binary_.push_back(0);
        // The offset is read after the padding: three 16-bit indices take 6 bytes, so two zeros
        // follow and the next view starts at 8.
        json view = {{"buffer", 0}, {"byteOffset", binary_.size()}, {"byteLength", bytes}};
        // Zero stands for no target, as used for matrices and animation data, which are not vertex
        // or index buffers.
        if (target) view["target"] = target;
        const auto* begin = static_cast<const std::uint8_t*>(data);
        binary_.insert(binary_.end(), begin, begin + bytes);
        views_.push_back(view);
        return views_.size() - 1;
    }

    // Gives each accessor a view of its own and returns the accessor's index. count is in whole
    // elements, so ten VEC3 floats take 10 * 4 * 3 = 120 bytes; componentBytes must agree with
    // componentType.
    std::size_t addAccessor(const void* data, std::size_t count, int componentType, const char* type,
                            std::size_t componentBytes, int components, int target,
                            json extra = json::object())
    {
        std::size_t view = addView(data, count * componentBytes * std::size_t(components), target);
        json accessor = {
            {"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        accessor.update(extra);
        accessors_.push_back(accessor);
        return accessors_.size() - 1;
    }

    // Takes a flat list whose length is a multiple of components. Bounds are kept per component:
    // (1, 5, 0) and (3, 2, 4) give min (1, 2, 0) and max (3, 5, 4). glTF requires them for
    // positions and animation times.
    std::size_t addFloats(const std::vector<float>& values, int components, const char* type, int target,
                          bool withBounds)
    {
        json extra = json::object();
        if (withBounds) {
            std::vector<float> lo(std::size_t(components), std::numeric_limits<float>::max());
            std::vector<float> hi(std::size_t(components), std::numeric_limits<float>::lowest());
            for (std::size_t i = 0; i < values.size(); ++i) {
                std::size_t c = i % std::size_t(components);
                lo[c] = std::min(lo[c], values[i]);
                hi[c] = std::max(hi[c], values[i]);
            }
            extra = {{"min", lo}, {"max", hi}};
        }
        return addAccessor(values.data(), values.size() / std::size_t(components), floatType, type, 4,
                           components, target, extra);
    }

    // Flattens the part's triangles into indexed vertices, reusing an index when an identical
    // vertex was seen before. Vertices are numbered in order of first appearance, not in map
    // order. A part with too many vertices for 16-bit indices throws instead of wrapping round.
    json primitive(const Part& part)
    {
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        std::map<decltype(Vertex{}.key()), std::uint16_t> seen;
        for (const Triangle& tri : part.mesh.triangles) {
            // The three corners share the face normal, which gives flat shading; an edge between
            // faces at an angle keeps separate vertices on each side.
            Vec3 n = tri.normal();
            if (length(n) < 0.5f) continue;  // degenerate
            for (const Vec3& p : tri.p) {
                // A part with its own uvAt gets coordinates from the position; otherwise the
                // triangle's band selects the place in the palette.
                auto [u, v] = part.uvAt ? part.uvAt(p) : std::pair{bandU(tri.band), bandV};
                Vertex vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, tri.joint};
                auto found = seen.find(vertex.key());
                if (found == seen.end()) {
                    if (vertices.size() > 0xFFFF) throw std::runtime_error(part.name + ": too many vertices");
                    found = seen.emplace(vertex.key(), std::uint16_t(vertices.size())).first;
                    vertices.push_back(vertex);
                }
                indices.push_back(found->second);
            }
        }
        std::vector<float> positions, normals, uvs, weights;
        std::vector<std::uint8_t> joints;
        for (auto& v : vertices) {
            positions.insert(positions.end(), v.position, v.position + 3);
            normals.insert(normals.end(), v.normal, v.normal + 3);
            uvs.insert(uvs.end(), v.uv, v.uv + 2);
            // glTF wants four joints and four weights per vertex. The first carries the full
            // weight of 1 and the rest are zero, so each vertex follows its joint rigidly.
            joints.insert(joints.end(), {v.joint, 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        json attributes = {{"POSITION", addFloats(positions, 3, "VEC3", arrayBuffer, true)},
                           {"NORMAL", addFloats(normals, 3, "VEC3", arrayBuffer, false)},
                           {"TEXCOORD_0", addFloats(uvs, 2, "VEC2", arrayBuffer, false)}};
        if (part.skinned) {
            attributes["JOINTS_0"] =
                addAccessor(joints.data(), vertices.size(), unsignedByteType, "VEC4", 1, 4, arrayBuffer);
            attributes["WEIGHTS_0"] = addFloats(weights, 4, "VEC4", arrayBuffer, false);
        }
        std::size_t indexAccessor = addAccessor(indices.data(), indices.size(), unsignedShortType, "SCALAR",
                                                2, 1, elementArrayBuffer);
        // Mode 4 means separate triangles; each triangle kept above added exactly three indices.
        return {
            {"attributes", attributes}, {"indices", indexAccessor}, {"material", part.material}, {"mode", 4}};
    }

    std::size_t inverseBindMatrices()
    {
        std::vector<float> matrices;
        for (std::size_t j = 0; j < model_.joints.size(); ++j) {
            // The inverse takes a vertex from model space into the joint's rest space. Matrices
            // follow the joint order of the skin's list, which glTF uses to pair them.
            Transform inverse = inverseRigid(jointWorld(model_.joints, int(j)));
            const auto& m = inverse.m;
            // Column-major.
            matrices.insert(matrices.end(), {m[0], m[3], m[6], 0, m[1], m[4], m[7], 0, m[2], m[5], m[8], 0,
                                             inverse.t.x, inverse.t.y, inverse.t.z, 1});
        }
        return addFloats(matrices, 16, "MAT4", 0, false);
    }

    json encode(const Animation& animation)
    {
        // One time accessor serves all channels of the animation, which is why each needs the same
        // number of keys.
        std::size_t input = addFloats(animation.times, 1, "SCALAR", 0, true);
        json channels = json::array(), samplers = json::array();
        std::size_t armature = model_.parts.size();
        for (const Channel& channel : animation.channels) {
            std::vector<float> values;
            const char* type = "VEC3";
            const char* path = channel.path == Path::Translation ? "translation"
                               : channel.path == Path::Scale     ? "scale"
                                                                 : "rotation";
            if (channel.path == Path::Rotation) {
                type = "VEC4";
                for (auto& q : channel.rotations) values.insert(values.end(), {q.x, q.y, q.z, q.w});
            } else {
                for (auto& v : channel.vectors) values.insert(values.end(), {v.x, v.y, v.z});
            }
            std::size_t keys =
                channel.path == Path::Rotation ? channel.rotations.size() : channel.vectors.size();
            // Linear sampling needs one value per time, so a mismatch throws before the channel's
            // values are written.
            if (keys != animation.times.size())
                throw std::runtime_error(animation.name + ": key count mismatch");
            std::size_t output = addFloats(values, channel.path == Path::Rotation ? 4 : 3, type, 0, false);
            // Mirrors the node layout in build(): with four parts, joint 2 is node 4 + 1 + 2 = 7.
            // A channel that does not target a joint holds the part's index directly.
            std::size_t node = channel.targetsJoint ? armature + 1 + std::size_t(channel.target)
                                                    : std::size_t(channel.target);
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            channels.push_back(
                {{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", path}}}});
        }
        return {{"name", animation.name}, {"channels", channels}, {"samplers", samplers}};
    }

    std::vector<std::uint8_t> container()
    {
        // Chunks must be multiples of four bytes long. The text is padded with spaces so that it
        // remains valid JSON, the buffer with zeros.
        std::string text = gltf_.dump();
        while (text.size() % 4) text.push_back(' ');
        while (binary_.size() % 4) binary_.push_back(0);
        std::vector<std::uint8_t> out;
        // Writes the lowest byte first whatever the host's byte order, so 2 becomes 02 00 00 00.
        auto put32 = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
        };
        put32(0x46546C67);  // "glTF"
        put32(2);
        // Total file length: a 12-byte header plus 8 bytes ahead of each chunk. 100 bytes of text
        // and 40 of data give 168.
        put32(std::uint32_t(12 + 8 + text.size() + 8 + binary_.size()));
        put32(std::uint32_t(text.size()));
        put32(0x4E4F534A);  // "JSON"
        out.insert(out.end(), text.begin(), text.end());
        put32(std::uint32_t(binary_.size()));
        put32(0x004E4942);  // "BIN"
        out.insert(out.end(), binary_.begin(), binary_.end());
        return out;
    }

    // Held by reference, so the model must outlive the builder.
    const Model& model_;
    json gltf_ = json::object();
    // Entries are referred to by position, so these lists may only grow at the end.
    json accessors_ = json::array(), views_ = json::array();
    std::vector<std::uint8_t> binary_;
};

}  // namespace

std::vector<std::uint8_t> writeGlb(const Model& model)
{
    return GlbBuilder(model).build();
}

}  // namespace modelgen

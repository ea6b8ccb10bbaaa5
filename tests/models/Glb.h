/*
 * Reads a whole GLB file into memory, checks its header, parses the JSON chunk and copies out the
 * binary chunk that follows, if there is one. After that, read follows an accessor to its buffer
 * view and copies the bytes out as typed values. Files it cannot use end in an exception.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A binary glTF file split into its JSON and its binary chunk, with readers
// for the accessors the models use.
struct Glb {
    std::vector<std::uint8_t> bytes;
    nlohmann::json gltf;
    std::vector<std::uint8_t> bin;
    std::uint32_t declaredLength = 0;

    static std::uint32_t u32(const std::uint8_t* p)
    {
        // The bytes are stored lowest first. The top one is widened to unsigned before the shift,
        // so it cannot run into the sign bit of an int.
        return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    }

    explicit Glb(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() < 20 || u32(&bytes[0]) != 0x46546C67 || u32(&bytes[4]) != 2)
            throw std::runtime_error("not GLB 2");
        declaredLength = u32(&bytes[8]);
        std::uint32_t jsonLength = u32(&bytes[12]);
        if (u32(&bytes[16]) != 0x4E4F534A) throw std::runtime_error("first chunk is not JSON");
        gltf = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        // The first 20 bytes are the file header of 12 and the JSON chunk's own header of 8.
        std::size_t binAt = 20 + jsonLength;
        if (binAt + 8 <= bytes.size() && u32(&bytes[binAt + 4]) == 0x004E4942) {
            std::uint32_t binLength = u32(&bytes[binAt]);
            bin.assign(bytes.begin() + long(binAt + 8), bytes.begin() + long(binAt + 8 + binLength));
        }
    }

    const nlohmann::json& accessor(std::size_t i) const { return gltf["accessors"][i]; }

    // Components of an accessor as floats, tightly packed views only (what the writer makes).
    template <typename T>
    std::vector<T> read(std::size_t accessorIndex) const
    {
        const auto& a = accessor(accessorIndex);
        const auto& view = gltf["bufferViews"][a["bufferView"].get<std::size_t>()];
        std::size_t offset = view.value("byteOffset", 0u) + a.value("byteOffset", 0u);
        std::size_t length = view["byteLength"].get<std::size_t>();
        // The length comes from the view, not from the accessor's count, so a view has to hold the
        // data of one accessor only.
        std::vector<T> values(length / sizeof(T));
        if (offset + length > bin.size()) throw std::runtime_error("view outside the binary chunk");
        std::memcpy(values.data(), bin.data() + offset, length);
        return values;
    }
};

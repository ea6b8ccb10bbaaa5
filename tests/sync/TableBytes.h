#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "track.h"

// Builds track table bytes in the compiled-in layout.
struct TableBytes {
    std::string bytes;

    explicit TableBytes(uint8_t trackCount) { bytes.push_back(static_cast<char>(trackCount)); }

    TableBytes& add(const std::string& name, const std::vector<key>& keys)
    {
        bytes.push_back(static_cast<char>(name.size() + 1));
        bytes += name;
        bytes.push_back('\0');
        bytes.push_back(static_cast<char>(keys.size() & 0xFF));
        bytes.push_back(static_cast<char>(keys.size() >> 8));
        bytes.append(reinterpret_cast<const char*>(keys.data()), keys.size() * sizeof(key));
        return *this;
    }

    // An entry whose stored name is NAME exactly as given, with no zero byte added.
    TableBytes& addRawName(const std::string& name)
    {
        bytes.push_back(static_cast<char>(name.size()));
        bytes += name;
        bytes.append(2, '\0');
        return *this;
    }

    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes.data()); }
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
};

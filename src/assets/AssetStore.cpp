#include "assets/AssetStore.h"

#include "assets/EmbeddedFile.h"

#include <cstdlib>
#include <cstring>

unsigned char* LoadEmbeddedFileData(const char* fileName, int* dataSize)
{
    *dataSize = 0;
    for (std::size_t i = 0; i < embedded_file_count; ++i) {
        const EmbeddedFile& file = embedded_files[i];
        if (std::strcmp(file.name, fileName) != 0) continue;
        // raylib releases the block with free(), and may write into it.
        auto* copy = static_cast<unsigned char*>(std::malloc(*file.size));
        if (copy == nullptr) return nullptr;
        std::memcpy(copy, file.bytes, *file.size);
        *dataSize = static_cast<int>(*file.size);
        return copy;
    }
    return nullptr;
}

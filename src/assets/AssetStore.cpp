/*
 * Finds linked-in files by exact name with a linear search of the table and hands out heap copies,
 * so the caller's block is separate from the constant data.
 */
#include "assets/AssetStore.h"

#include "assets/EmbeddedFile.h"

#include <cstdlib>
#include <cstring>

namespace {

const EmbeddedFile* find(const char* fileName)
{
    for (std::size_t i = 0; i < embedded_file_count; ++i)
        if (std::strcmp(embedded_files[i].name, fileName) == 0) return &embedded_files[i];
    return nullptr;
}

}  // namespace

unsigned char* LoadEmbeddedFileData(const char* fileName, int* dataSize)
{
    *dataSize = 0;
    const EmbeddedFile* file = find(fileName);
    if (file == nullptr) return nullptr;
    // raylib releases the block with free(), and may write into it.
    auto* copy = static_cast<unsigned char*>(std::malloc(*file->size));
    // A failed allocation also leaves *dataSize at 0, because the size is stored only once the
    // copy is made.
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, file->bytes, *file->size);
    *dataSize = static_cast<int>(*file->size);
    return copy;
}

bool holdsEmbeddedFile(const char* fileName)
{
    return find(fileName) != nullptr;
}

// Feeds arbitrary bytes to the device as a track file and checks that a
// file is taken only when it is exactly a key count and that many keys.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device.h"

namespace {

const uint8_t* input = nullptr;
size_t inputSize = 0;

FILE* openInput(const char*, const char*)
{
    return inputSize ? fmemopen(const_cast<uint8_t*>(input), inputSize, "r") : tmpfile();
}

void require(bool condition)
{
    if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static device* d = [] {
        device* created = sync_new_device("sync");
        created->file_open = openInput;
        return created;
    }();
    input = data;
    inputSize = size;

    char name[] = "fuzz";
    track t{name, nullptr, 0};
    load_track_file(d, &t);

    if (t.key_count == 0) {
        require(t.keys == nullptr);
        return 0;
    }
    int32_t count;
    memcpy(&count, data, 4);
    require(count == t.key_count && size == 4 + 9 * size_t(count));
    for (int32_t i = 0; i < t.key_count; ++i) {
        const uint8_t* k = data + 4 + 9 * size_t(i);
        require(memcmp(&t.keys[i].row, k, 4) == 0 && memcmp(&t.keys[i].value, k + 4, 4) == 0);
        require(t.keys[i].type == int8_t(k[8]) && t.keys[i].type >= 0 && t.keys[i].type <= 3);
        sync_get_val(&t, t.keys[i].row);
        sync_get_val(&t, t.keys[i].row + 0.5);
    }
    free(t.keys);
    return 0;
}

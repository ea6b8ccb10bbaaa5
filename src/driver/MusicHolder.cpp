#include "driver/MusicHolder.h"

#include "driver/RaylibException.h"

#include <string>

MusicHolder::MusicHolder(const char* fileType, const unsigned char* data, int dataSize)
    : music_(LoadMusicStreamFromMemory(fileType, data, dataSize))
{
    // TextFormat returns a reused buffer: copy the message at once.
    if (!IsMusicValid(music_))
        throw raylib::RaylibException(
            std::string(TextFormat("Failed to load Music from %s file dat", fileType)));
}

MusicHolder::~MusicHolder()
{
    UnloadMusicStream(music_);
}

/*
 * Owns a raylib music stream over encoded bytes in memory; loading throws if the stream is not
 * valid.
 */
#pragma once

#include <raylib.h>

class MusicHolder {
public:
    MusicHolder(const char* fileType, const unsigned char* data, int dataSize);
    ~MusicHolder();
    MusicHolder(const MusicHolder&) = delete;
    MusicHolder& operator=(const MusicHolder&) = delete;

    const Music& music() const { return music_; }

private:
    Music music_;
};

#pragma once

#include <cstdint>

// The compiled-in track table and its size in bytes.
extern "C" const unsigned char embedded_track_table[];
extern "C" const uint32_t embedded_track_table_len;

#pragma once

#include <raylib.h>

#include <string>
#include <vector>

struct Thumbnail {
    Image image;  // owned by the caller
    std::string label;
};

// Lays the thumbnails out in rows of `columns`, each labelled, on black.
Image makeContactSheet(const std::vector<Thumbnail>& thumbnails, int columns);

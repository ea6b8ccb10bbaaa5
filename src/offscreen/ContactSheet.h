#pragma once

#include <raylib.h>

#include <string>
#include <vector>

struct Thumbnail {
    Image image;  // owned by the caller
    std::string label;
};

// The tallest sheet made: taller pictures are more than common viewers
// open, and far taller ones overflow the image library's offsets.
constexpr int maximumSheetHeight = 32767;

// The most thumbnails a sheet of `columns` holds within maximumSheetHeight.
int contactSheetCapacity(int columns);

// Lays the thumbnails out in rows of `columns`, each labelled, on black; at
// most contactSheetCapacity(columns) of them.
Image makeContactSheet(const std::vector<Thumbnail>& thumbnails, int columns);

/*
 * Pastes scaled frames and their labels into a grid on one image, which the caller must unload.
 * Each cell includes the gap to its right and below, so one more gap at the left and top frames
 * the sheet.
 */
#include "offscreen/ContactSheet.h"

#include <algorithm>

namespace {

constexpr int thumbWidth = 384;
constexpr int thumbHeight = 216;
constexpr int labelHeight = 28;
constexpr int gap = 8;

constexpr int cellWidth = thumbWidth + gap;
constexpr int cellHeight = thumbHeight + labelHeight + gap;

}  // namespace

int contactSheetCapacity(int columns)
{
    // A cell is 252 high, so (32767 - 8) / 252 gives 129 rows; a 130th would make the sheet 32768
    // high.
    return (maximumSheetHeight - gap) / cellHeight * columns;
}

Image makeContactSheet(const std::vector<Thumbnail>& thumbnails, int columns)
{
    const int count = static_cast<int>(thumbnails.size());
    // Few thumbnails narrow the sheet, and at least one column keeps the divisions below valid for
    // an empty list.
    columns = std::max(1, std::min(columns, count));
    // Rounded up: 7 thumbnails in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    Image sheet = GenImageColor(gap + columns * cellWidth, gap + rows * cellHeight, Color{24, 20, 37, 255});

    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % columns) * cellWidth;
        const int y = gap + (i / columns) * cellHeight;
        const Image& frame = thumbnails[i].image;
        ImageDraw(&sheet, frame,
                  Rectangle{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)},
                  Rectangle{static_cast<float>(x), static_cast<float>(y), thumbWidth, thumbHeight}, WHITE);
        ImageDrawText(&sheet, thumbnails[i].label.c_str(), x + 4, y + thumbHeight + 4, 20, RAYWHITE);
    }
    return sheet;
}

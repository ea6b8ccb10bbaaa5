#pragma once

#include "Canvas.h"
#include "PixelFont.h"

#include <string>
#include <string_view>

// A line in the world's pixel font, each of its pixels a square block of the
// picture, so the picture's letters are the 3-D signs' letters.
class PixelLettering {
public:
    // `text` in what the font has: capitals, digits and ASCII signs.
    PixelLettering(const std::string& text, int block);

    // The lit blocks' extent, from the top of the capitals to the baseline
    // (a comma hangs below).
    int width() const { return (right_ - left_ + 1) * block_; }
    int height() const { return (baseline_ - top_ + 1) * block_; }
    int block() const { return block_; }

    // The letters' fronts with their top-left lit block at (x, y).
    void draw(Canvas& canvas, int x, int y, Colour front) const;
    // Standing letters: their sides `depth` pixels deep, seen from above
    // and to the left, behind the fronts.
    void drawStanding(Canvas& canvas, int x, int y, Colour front, Colour side, int depth) const;

private:
    pixelfont::Bitmap bitmap_;
    int block_;
    int left_ = 0, right_ = -1, top_ = 0, baseline_ = -1;
};

// Text as a sign spells it: in capitals, a spaced dash as a hyphen.
std::string signSpelling(std::string_view text);

/*
 * Rasterises a line of text once, notes the extent of its lit pixels, and paints each lit pixel as
 * a square block. Positions and sizes count from that extent, so blank margins in the bitmap
 * neither shift nor widen the text.
 */
#include "PixelLettering.h"

#include <cctype>

namespace {

// As fine as the entrance banner's: the finest line the world's signs use.
constexpr int fontPixels = 11;

}  // namespace

PixelLettering::PixelLettering(const std::string& text, int block)
    : bitmap_(pixelfont::rasteriseText(text, fontPixels)), block_(block)
{
    // The baseline is the lowest row 'H' fills, so a comma may hang below it.
    baseline_ = pixelfont::litBounds(pixelfont::rasteriseText("H", fontPixels)).bottom;
    const pixelfont::LitBounds lit = pixelfont::litBounds(bitmap_);
    left_ = lit.left;
    right_ = lit.right;
    top_ = lit.top;
}

void PixelLettering::draw(Canvas& canvas, int x, int y, Colour front) const
{
    // Rows run to the bitmap's foot, not the baseline, so a comma's tail is drawn although
    // height() leaves it out.
    for (int row = top_; row < bitmap_.height; ++row)
        for (int column = left_; column <= right_; ++column)
            if (bitmap_.at(column, row)) {
                const int bx = x + (column - left_) * block_, by = y + (row - top_) * block_;
                canvas.fillRect({bx, by, bx + block_, by + block_}, front);
            }
}

void PixelLettering::drawStanding(Canvas& canvas, int x, int y, Colour front, Colour side, int depth) const
{
    // The deepest copy goes first and the front last, each covering part of the one before; depth
    // 2 paints the side at offsets 2 and 1.
    for (int step = depth; step > 0; --step) draw(canvas, x + step, y + step, side);
    draw(canvas, x, y, front);
}

std::string signSpelling(std::string_view text)
{
    const std::string_view dash = " \u2013 ";
    std::string spelt;
    for (std::size_t at = 0; at < text.size();) {
        // Only a dash with a space on both sides matches, so "6 – 8 August" becomes "6 - 8
        // AUGUST".
        if (text.substr(at, dash.size()) == dash) {
            spelt += " - ";
            at += dash.size();
        } else {
            spelt += char(std::toupper(static_cast<unsigned char>(text[at++])));
        }
    }
    return spelt;
}

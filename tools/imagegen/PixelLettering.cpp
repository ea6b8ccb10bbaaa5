#include "PixelLettering.h"

#include <algorithm>
#include <cctype>

namespace {

// As fine as the entrance banner's: the finest line the world's signs use.
constexpr int fontPixels = 11;

}  // namespace

PixelLettering::PixelLettering(const std::string& text, int block)
    : bitmap_(pixelfont::rasteriseText(text, fontPixels)), block_(block)
{
    // The baseline is the lowest row 'H' fills, so a comma may hang below it.
    const pixelfont::Bitmap capital = pixelfont::rasteriseText("H", fontPixels);
    for (int y = 0; y < capital.height; ++y)
        for (int x = 0; x < capital.width; ++x)
            if (capital.at(x, y)) baseline_ = y;
    left_ = bitmap_.width;
    top_ = bitmap_.height;
    for (int y = 0; y < bitmap_.height; ++y)
        for (int x = 0; x < bitmap_.width; ++x)
            if (bitmap_.at(x, y)) {
                left_ = std::min(left_, x);
                right_ = std::max(right_, x);
                top_ = std::min(top_, y);
            }
}

void PixelLettering::draw(Canvas& canvas, int x, int y, Colour front) const
{
    for (int row = top_; row < bitmap_.height; ++row)
        for (int column = left_; column <= right_; ++column)
            if (bitmap_.at(column, row)) {
                const int bx = x + (column - left_) * block_, by = y + (row - top_) * block_;
                canvas.fillRect({bx, by, bx + block_, by + block_}, front);
            }
}

void PixelLettering::drawStanding(Canvas& canvas, int x, int y, Colour front, Colour side, int depth) const
{
    for (int step = depth; step > 0; --step) draw(canvas, x + step, y + step, side);
    draw(canvas, x, y, front);
}

std::string signSpelling(std::string_view text)
{
    const std::string_view dash = " \u2013 ";
    std::string spelt;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, dash.size()) == dash) {
            spelt += " - ";
            at += dash.size();
        } else {
            spelt += char(std::toupper(static_cast<unsigned char>(text[at++])));
        }
    }
    return spelt;
}

#include "Pictures.h"
#include "PixelLettering.h"
#include "Planet.h"
#include "Shapes.h"
#include "assets/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int width = 1280, height = 720, margin = 64;

// The world's sky: the picture's edges meet the black around it on the screen
// without a seam.
constexpr Colour sky{0, 0, 0};

// A fixed sequence, so the sky is the same in every build.
class StarSeed {
public:
    float next(float range)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24) * range;
    }

private:
    std::uint32_t state_ = 34;
};

bool clearSky(const Canvas& canvas, int x, int y, int reach)
{
    for (int j = y - reach; j <= y + reach; ++j)
        for (int i = x - reach; i <= x + reach; ++i) {
            if (i < 0 || j < 0 || i >= canvas.width() || j >= canvas.height()) return false;
            const Colour c = canvas.at(i, j);
            if (c.r != sky.r || c.g != sky.g || c.b != sky.b) return false;
        }
    return true;
}

// Stars go where nothing else is, so they never speckle the text, and thin
// out towards the edges and stop short of them, so the sky has no rim.
void drawStars(Canvas& canvas)
{
    StarSeed seed;
    for (int i = 0; i < 200; ++i) {
        const float x = seed.next(width), y = seed.next(height), size = 0.8f + seed.next(1.6f);
        const float rim = std::min({x, y, width - x, height - y}) - 24.0f;
        if (seed.next(1.0f) * 100.0f > rim || !clearSky(canvas, int(x), int(y), 14)) continue;
        const Colour colour = colourOf(i % 3 == 0 ? band::white : i % 3 == 1 ? band::silver : band::grey);
        canvas.fill({int(x) - 4, int(y) - 4, int(x) + 5, int(y) + 5}, colour,
                    [=](float px, float py) { return shape::circle(px, py, x, y, size); });
    }
}

void drawMoon(Canvas& canvas, float cx, float cy, float radius)
{
    const Box area{int(cx - radius - 2), int(cy - radius - 2), int(cx + radius + 3), int(cy + radius + 3)};
    canvas.fill(area, colourOf(band::navy),
                [=](float x, float y) { return shape::circle(x, y, cx, cy, radius); });
    canvas.fill(area, colourOf(band::blue), [=](float x, float y) {
        return shape::intersect(shape::circle(x, y, cx, cy, radius),
                                shape::circle(x, y, cx - radius * 0.35f, cy - radius * 0.35f, radius * 0.7f));
    });
}

// The entrance banner's board: navy, as thick as its shadow, between two
// white poles.
void drawBoard(Canvas& canvas, Box board)
{
    constexpr int thickness = 8, pole = 14;
    const auto box = [&](Box b, int colour) {
        const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
        const float hw = (b.x1 - b.x0) / 2.0f, hh = (b.y1 - b.y0) / 2.0f;
        canvas.fill({b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2}, colourOf(colour),
                    [=](float x, float y) { return shape::roundedBox(x, y, cx, cy, hw, hh, 10); });
    };
    for (int x : {board.x0 - pole - 6, board.x1 + 6}) {
        box({x + 4, board.y0 - 18, x + pole + 4, board.y1 + 48}, band::slate);
        box({x, board.y0 - 22, x + pole, board.y1 + 44}, band::silver);
        canvas.fillRect({x + 3, board.y0 - 16, x + 6, board.y1 + 38}, colourOf(band::white));
    }
    box({board.x0 + thickness, board.y0 + thickness, board.x1 + thickness, board.y1 + thickness},
        band::night);
    box(board, band::navy);
}

// The competitions by name in a row, a dot between each two, centred on `middle`.
void drawCompetitionRow(Canvas& canvas, const std::vector<PixelLettering>& names, int middle, int top)
{
    const int block = names.front().block(), gap = 8 * block;
    int rowWidth = -gap;
    for (const PixelLettering& name : names) rowWidth += name.width() + gap;
    int x = middle - rowWidth / 2;
    for (const PixelLettering& name : names) {
        if (x > middle - rowWidth / 2) {
            const int dotX = x - gap / 2 - block / 2, dotY = top + name.height() / 2 - block / 2;
            canvas.fillRect({dotX, dotY, dotX + block, dotY + block}, colourOf(band::silver));
        }
        name.draw(canvas, x, top, colourOf(band::silver));
        x += name.width() + gap;
    }
}

// The venue on two lines, broken at the space nearest its middle.
std::pair<std::string_view, std::string_view> venueLines()
{
    const std::string_view venue = party::venue;
    std::size_t best = venue.npos;
    for (std::size_t at = venue.find(' '); at != venue.npos; at = venue.find(' ', at + 1))
        if (best == venue.npos || std::abs(2.0 * at - venue.size()) < std::abs(2.0 * best - venue.size()))
            best = at;
    if (best == venue.npos) return {venue, ""};
    return {venue.substr(0, best), venue.substr(best + 1)};
}

}  // namespace

// Read at a glance, largest first: what (the party and its kind), then when
// and where on a board like the one at the entrance. The date and the place
// are as tall as the picture's other text allows, for the big screen shows
// them small.
void writeInvitation(const std::string& directory)
{
    Canvas card(width, height, sky);

    PixelLettering(signSpelling("You are invited to"), 4)
        .drawStanding(card, margin, 36, colourOf(band::coral), colourOf(band::crimson), 2);
    PixelLettering(signSpelling(party::name), 15)
        .drawStanding(card, margin, 80, colourOf(band::white), colourOf(band::grey), 7);
    PixelLettering(signSpelling(party::kind), 5)
        .drawStanding(card, margin, 208, colourOf(band::tangerine), colourOf(band::darkBrown), 3);
    drawRingedPlanet(card, 1144, 132, 42);
    drawMoon(card, 1236, 222, 12);

    constexpr int block = 11, padding = 22, lineGap = 20, boardTop = 264;
    const auto [venueFirst, venueSecond] = venueLines();
    const PixelLettering dates(signSpelling(party::dates), block);
    const PixelLettering place(signSpelling(venueFirst), block);
    const PixelLettering placeOn(signSpelling(venueSecond), block);
    const int boardWidth = std::max({dates.width(), place.width(), placeOn.width()}) + 2 * padding;
    const int boardLeft = (width - boardWidth) / 2, textLeft = boardLeft + padding;
    const int placeTop = boardTop + padding + dates.height() + lineGap;
    const int placeOnTop = placeTop + place.height() + lineGap;
    drawBoard(card, {boardLeft, boardTop, boardLeft + boardWidth, placeOnTop + placeOn.height() + padding});
    dates.draw(card, textLeft, boardTop + padding, colourOf(band::gold));
    place.draw(card, textLeft, placeTop, colourOf(band::cream));
    placeOn.draw(card, textLeft, placeOnTop, colourOf(band::cream));

    std::vector<PixelLettering> firstRow, secondRow;
    for (std::size_t i = 0; i < party::competitions.size(); ++i)
        (i < party::competitions.size() / 2 ? firstRow : secondRow)
            .emplace_back(party::competitions[i].name, 3);
    drawCompetitionRow(card, firstRow, width / 2, 612);
    drawCompetitionRow(card, secondRow, width / 2, 646);

    drawStars(card);
    card.writeRgbPng(directory + "/" + std::string(catalogue::closingPicture));
}

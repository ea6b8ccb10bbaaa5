#include "Pictures.h"
#include "PartyFacts.h"
#include "Planet.h"
#include "Shapes.h"
#include "assets/Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr int width = 1280, height = 720, margin = 64;

constexpr Colour sky = colourOf(band::ink);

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
            if (i < 0 || j < 0 || i >= canvas.width() || j >= canvas.height()) continue;
            const Colour c = canvas.at(i, j);
            if (c.r != sky.r || c.g != sky.g || c.b != sky.b) return false;
        }
    return true;
}

// Stars go where nothing else is, so they never speckle the text.
void drawStars(Canvas& canvas)
{
    StarSeed seed;
    for (int i = 0; i < 160; ++i) {
        const float x = seed.next(width), y = seed.next(height), size = 0.8f + seed.next(1.6f);
        if (!clearSky(canvas, int(x), int(y), 14)) continue;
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

// The competitions by name, as one line.
std::string competitionList()
{
    std::string list;
    for (const party::Competition& competition : party::competitions)
        list += (list.empty() ? "" : "  ·  ") + std::string(competition.name);
    return list;
}

}  // namespace

// Read at a glance, largest first: what (the party and its kind), when, where.
void writeInvitation(const std::string& directory, const Fonts& fonts)
{
    Canvas card(width, height, sky);
    drawRingedPlanet(card, 1136, 556, 50);
    drawMoon(card, 1196, 62, 16);

    fonts.bold.draw(card, "YOU ARE INVITED TO", margin, 66, 40, colourOf(band::coral), 6);
    const float nameLine = width - 2 * margin;
    const float nameSize = std::min(206.0f, 206.0f * nameLine / fonts.bold.measure(party::name, 206.0f, -4));
    fonts.bold.draw(card, party::name, margin - 8, 226, nameSize, colourOf(band::white), -4);
    fonts.bold.draw(card, party::kind, margin, 278, 48, colourOf(band::tangerine), 1);

    drawPartyFacts(card, fonts, {margin, width - 2 * margin, 382, 118, 494, 588, 116});

    card.fillRect({margin, 618, width - margin, 620}, colourOf(band::darkSlate));
    const std::string competitions = competitionList();
    const float listLine = width - 2 * margin;
    fonts.regular.draw(card, competitions, margin, 666,
                       std::min(26.0f, 26.0f * listLine / fonts.regular.measure(competitions, 26.0f, 1)),
                       colourOf(band::silver), 1);

    drawStars(card);
    card.writeRgbPng(directory + "/" + std::string(catalogue::closingPicture));
}

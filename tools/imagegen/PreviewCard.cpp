#include "Pictures.h"
#include "PartyFacts.h"
#include "Planet.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// The size chat apps and social sites show a shared link's picture at.
constexpr int width = 1200, height = 630, margin = 60;

constexpr Colour sky = colourOf(band::ink);

bool clearSky(const Canvas& canvas, int x, int y, int reach)
{
    for (int j = std::max(y - reach, 0); j <= std::min(y + reach, height - 1); ++j)
        for (int i = std::max(x - reach, 0); i <= std::min(x + reach, width - 1); ++i) {
            const Colour c = canvas.at(i, j);
            if (c.r != sky.r || c.g != sky.g || c.b != sky.b) return false;
        }
    return true;
}

// Stars in a fixed pattern, drawn last and only where the sky is clear, so
// they never speckle the text.
void drawStars(Canvas& canvas)
{
    std::uint32_t state = 34;
    const auto next = [&](float range) {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24) * range;
    };
    for (int i = 0; i < 150; ++i) {
        const float x = next(width), y = next(height), size = 0.9f + next(1.6f);
        if (!clearSky(canvas, int(x), int(y), 16)) continue;
        const Colour colour = colourOf(i % 3 == 0 ? band::white : i % 3 == 1 ? band::silver : band::grey);
        canvas.fill({int(x) - 4, int(y) - 4, int(x) + 5, int(y) + 5}, colour,
                    [=](float px, float py) { return shape::circle(px, py, x, y, size); });
    }
}

}  // namespace

// The invitation as a link's preview: the same sky, planet and facts, laid
// out for a wide card whose thumbnail may be a fifth of this size, largest
// first as on the closing slide: what, when, where.
void writePreviewCard(const std::string& directory, const Fonts& fonts)
{
    Canvas card(width, height, sky);
    drawRingedPlanet(card, 1050, 470, 66);

    fonts.bold.draw(card, "YOU ARE INVITED TO", margin, 72, 36, colourOf(band::coral), 5);
    const float nameLine = 940 - margin;
    const float nameSize = std::min(168.0f, 168.0f * nameLine / fonts.bold.measure(party::name, 168.0f, -4));
    fonts.bold.draw(card, party::name, margin - 5, 212, nameSize, colourOf(band::white), -4);
    fonts.bold.draw(card, party::kind, margin, 272, 50, colourOf(band::tangerine), 1);

    drawPartyFacts(card, fonts, {margin, width - 2 * margin, 374, 100, 466, 544, 84});

    fonts.bold.draw(card, "Open the link to see the invitation play, with its own tune", margin, 604, 28,
                    colourOf(band::cyan));
    drawStars(card);
    card.writeRgbPng(directory + "/card.png");
}

#include "Icons.h"
#include "Pictures.h"
#include "Shapes.h"
#include "assets/Catalogue.h"

#include <algorithm>
#include <array>

namespace {

using party::Competition;

// The pictogram of each competition, in the same order.
constexpr std::array<void (*)(Canvas&, float, float, icons::Style), 8> pictograms = {
    icons::camera, icons::pencil,    icons::pixelHeart, icons::broadcast,
    icons::notes,  icons::filmFrame, icons::gamepad,    icons::wireCube,
};
static_assert(pictograms.size() == party::competitions.size());
// The invitation is the last slide.
static_assert(party::competitions.size() + 1 == catalogue::slideCount);

constexpr int width = 1280, height = 720, margin = 96;
constexpr Colour background = grey(14), ink = grey(255), softInk = grey(206), quietInk = grey(128),
                 rule = grey(62);

void drawSlide(Canvas& slide, const Fonts& fonts, const Competition& competition, int index)
{
    // Header: accent bar and kicker, with the pictogram in its ring opposite.
    slide.fillRect({margin, 92, margin + 72, 100}, ink);
    fonts.bold.draw(slide, "ORVALLE 34  ·  COMPETITION", margin, 150, 30, quietInk, 4);

    const float iconX = width - margin - 112, iconY = 196;
    slide.fill({int(iconX) - 120, int(iconY) - 120, int(iconX) + 120, int(iconY) + 120}, rule,
               [=](float x, float y) { return shape::outline(shape::circle(x, y, iconX, iconY, 112), 3); });
    pictograms[index](slide, iconX, iconY, {ink, background});

    // The name as large as the line allows, never larger than the shorter names' size.
    const float nameSpace = width - 2 * margin;
    const float nameSize =
        std::min(180.0f, 180.0f * nameSpace / fonts.bold.measure(competition.name, 180, -2));
    fonts.bold.draw(slide, competition.name, margin - 4, 470, nameSize, ink, -2);
    fonts.regular.draw(slide, competition.description, margin, 552, 44, softInk);

    // Footer: when and where, and which of the eight this is.
    slide.fillRect({margin, 612, width - margin, 614}, rule);
    const std::string footer = std::string(party::dates) + "   ·   " + party::venue;
    fonts.bold.draw(slide, footer, margin, 664, 26, quietInk, 1);
    for (int i = 0; i < int(party::competitions.size()); ++i) {
        const float dotX = width - margin - 8 - float(party::competitions.size() - 1 - i) * 28;
        const bool current = i == index;
        slide.fill({int(dotX) - 12, 640, int(dotX) + 12, 670}, current ? ink : rule,
                   [=](float x, float y) { return shape::circle(x, y, dotX, 655, current ? 8.0f : 6.0f); });
    }
}

}  // namespace

void writeCompetitionSlides(const std::string& directory, const Fonts& fonts)
{
    for (int i = 0; i < int(party::competitions.size()); ++i) {
        Canvas slide(width, height, background);
        drawSlide(slide, fonts, party::competitions[i], i);
        slide.writeGreyPng(directory + "/" + std::string(catalogue::slides()[std::size_t(i)]));
    }
}

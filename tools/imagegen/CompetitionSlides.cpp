#include "Icons.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <array>

namespace {

struct Competition {
    const char* file;
    const char* name;
    const char* description;
    void (*icon)(Canvas&, float, float, icons::Style);
};

// In the order of the big screen's slide list.
constexpr std::array<Competition, 8> competitions = {{
    {"photo.png", "PHOTO", "One great shot, straight from your camera", icons::camera},
    {"gfx.png", "GFX", "A still image: pixels, paint or polygons", icons::pencil},
    {"lowres.png", "LOWRES", "Tiny canvas, few colours, big ideas", icons::pixelHeart},
    {"streaming.png", "STREAMING", "A live set performed on the party stream", icons::broadcast},
    {"tracked.png", "TRACKED MUSIC", "Patterns and samples: make the hall dance", icons::notes},
    {"anim.png", "ANIMATION", "A short film that moves us, frame by frame", icons::filmFrame},
    {"gamedev.png", "GAMEDEV", "A game you made, playable on the big screen", icons::gamepad},
    {"demo.png", "DEMO", "Real-time code, music and art in one show", icons::wireCube},
}};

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
    competition.icon(slide, iconX, iconY, {ink, background});

    // The name as large as the line allows, never larger than the shorter names' size.
    const float nameSpace = width - 2 * margin;
    const float nameSize = std::min(180.0f, 180.0f * nameSpace / fonts.bold.measure(competition.name, 180, -2));
    fonts.bold.draw(slide, competition.name, margin - 4, 470, nameSize, ink, -2);
    fonts.regular.draw(slide, competition.description, margin, 552, 44, softInk);

    // Footer: when and where, and which of the eight this is.
    slide.fillRect({margin, 612, width - margin, 614}, rule);
    const std::string footer = std::string(party::dates) + "   ·   " + party::venue;
    fonts.bold.draw(slide, footer, margin, 664, 26, quietInk, 1);
    for (int i = 0; i < int(competitions.size()); ++i) {
        const float dotX = width - margin - 8 - float(competitions.size() - 1 - i) * 28;
        const bool current = i == index;
        slide.fill({int(dotX) - 12, 640, int(dotX) + 12, 670}, current ? ink : rule,
                   [=](float x, float y) { return shape::circle(x, y, dotX, 655, current ? 8.0f : 6.0f); });
    }
}

} // namespace

void writeCompetitionSlides(const std::string& directory, const Fonts& fonts)
{
    for (int i = 0; i < int(competitions.size()); ++i) {
        Canvas slide(width, height, background);
        drawSlide(slide, fonts, competitions[i], i);
        slide.writeGreyPng(directory + "/" + competitions[i].file);
    }
}

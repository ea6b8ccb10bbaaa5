/*
 * Builds the party banner as one mesh in its own frame: a navy board, a pole at either side and
 * lines of painted lettering. Each string goes through bannerText to suit the font and then
 * bannerLine, which makes the letters, keeps their fronts and checks that they fit the board. The
 * line with kind and town gets a plank of its own below the board, and is built only when its
 * letter height is above zero.
 */
#include "PartyBanner.h"

#include "Party.h"
#include "Props.h"
#include "World.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace modelgen {

namespace {

// The pixel font has ASCII only, and its small letters blur at a distance.
std::string bannerText(const std::string& text)
{
    const std::string dash = " \u2013 ";
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        // The dash is several bytes long, so it is matched and skipped whole, spaces included: "3
        // – 5" becomes "3-5".
        if (text.compare(at, dash.size(), dash) == 0) {
            plain += '-';
            at += dash.size();
        } else {
            // toupper is undefined for negative values, hence the cast through unsigned char.
            plain += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
        }
    }
    return plain;
}

Mesh bannerLine(const banner::Banner& figures, const std::string& text, banner::Line line, int colour)
{
    // Painted on: the letters' fronts only, just before the board.
    Mesh m;
    for (const Triangle& t : sign(text, line.letterHeight, colour, 0.3f, figures.pixels).triangles)
        if (t.normal().z > 0.5f) m.triangles.push_back(t);
    // The text is centred on x = 0, so one test on the absolute value covers both ends. With a
    // halfWidth of 5, letters may reach 4.6.
    for (const Triangle& t : m.triangles)
        for (const Vec3& p : t.p)
            if (std::fabs(p.x) > figures.halfWidth - 0.4f)
                throw std::runtime_error("the " + std::string(figures.object) +
                                         "'s banner is too narrow for \"" + text + "\"");
    return m.transform(translate(0, line.baseline, figures.front));
}

}  // namespace

Mesh partyBanner(const banner::Banner& figures, float poleFoot)
{
    // The board is 0.4 thick, so with its middle 0.24 behind the letters its front face lies 0.04
    // behind them, enough to keep the two surfaces apart.
    const float back = boardDepth(figures);
    Mesh m = roundedBox(2 * figures.halfWidth, figures.top - figures.bottom, 0.4f, 0.15f, band::navy)
                 .transform(translate(0, figures.bottom, back));
    for (float x : {-figures.halfWidth - 0.2f, figures.halfWidth + 0.2f})
        m.append(cylinder(0.4f, figures.top + 0.8f - poleFoot, 6, band::white)
                     .transform(translate(x, poleFoot, back)));
    const std::string venue = party::venue;
    m.append(bannerLine(figures, bannerText(party::dates), figures.dates, band::gold));
    m.append(bannerLine(figures, bannerText(venue.substr(0, venue.find(','))), figures.hall, band::cream));
    if (figures.kindAndTown.letterHeight > 0) {
        const float plankBottom = figures.kindAndTown.baseline - 0.6f, plankTop = figures.bottom - 0.25f;
        m.append(roundedBox(2 * figures.halfWidth, plankTop - plankBottom, 0.4f, 0.15f, band::navy)
                     .transform(translate(0, plankBottom, back)));
        // Skips the comma and the space after it, so the venue has to read hall, comma, space,
        // town.
        const std::string town = venue.substr(venue.find(',') + 2);
        m.append(bannerLine(figures, bannerText(std::string(party::kind) + " in " + town),
                            figures.kindAndTown, band::white));
    }
    return m;
}

}  // namespace modelgen

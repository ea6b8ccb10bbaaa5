/*
 * Draws the party's date, hall and town as three left-aligned lines, shrinking text that would
 * overrun the layout's line.
 */
#include "PartyFacts.h"

#include "Party.h"

#include <algorithm>
#include <string_view>

void drawPartyFacts(Canvas& canvas, const Fonts& fonts, const FactsLayout& layout)
{
    // Width grows in proportion to size, so text measuring 1200 at size 100 on a line of 1080 is
    // drawn at 90.
    const auto fitted = [&](std::string_view text, float largest) {
        return std::min(largest, largest * layout.line / fonts.bold.measure(text, largest));
    };
    const std::string_view venue = party::venue;
    const std::size_t comma = venue.find(", ");
    // The comma stays with the hall; a venue without one leaves the town empty.
    const std::string_view hall = comma == venue.npos ? venue : venue.substr(0, comma + 1);
    const std::string_view town = comma == venue.npos ? "" : venue.substr(comma + 2);
    fonts.bold.draw(canvas, party::dates, layout.left, layout.datesBaseline,
                    fitted(party::dates, layout.datesSize), colourOf(band::gold));
    const float place = fitted(hall, layout.placeSize);
    fonts.bold.draw(canvas, hall, layout.left, layout.hallBaseline, place, colourOf(band::cream));
    fonts.bold.draw(canvas, town, layout.left, layout.townBaseline, place, colourOf(band::cream));
}

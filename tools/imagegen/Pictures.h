#pragma once

#include "Party.h"
#include "Typeface.h"

#include <string>

// Each writes its pictures into the directory under their catalogue names.
struct Fonts {
    Typeface bold;
    Typeface regular;
};

void writePaletteStrip(const std::string& directory);
void writeCompetitionSlides(const std::string& directory, const Fonts& fonts);
// The invitation, in the world's pixel font.
void writeInvitation(const std::string& directory);
// The executable's icon, "orvalle34.ico": the invitation's planet on its sky.
void writeIcon(const std::string& directory);
// The page's preview card, "card.png": 1200 x 630, the date and place large.
void writePreviewCard(const std::string& directory, const Fonts& fonts);

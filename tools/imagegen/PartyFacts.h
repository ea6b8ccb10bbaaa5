#pragma once

#include "Pictures.h"

// Where the party's date and place stand on a picture: the date on a line of
// its own, then the hall over the town, each as large as `line` allows up to
// its size. They are what people must take home.
struct FactsLayout {
    float left;
    float line;
    float datesBaseline;
    float datesSize;
    float hallBaseline;
    float townBaseline;
    float placeSize;
};

void drawPartyFacts(Canvas& canvas, const Fonts& fonts, const FactsLayout& layout);

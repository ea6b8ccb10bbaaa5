#pragma once

#include "Canvas.h"

// Line-art pictograms, one per competition, each about 150 pixels across
// around (cx, cy); `ink` draws the figure, `paper` cuts holes into it.
namespace icons {

struct Style {
    Colour ink;
    Colour paper;
};

void camera(Canvas& canvas, float cx, float cy, Style style);
void pencil(Canvas& canvas, float cx, float cy, Style style);
void pixelHeart(Canvas& canvas, float cx, float cy, Style style);
void broadcast(Canvas& canvas, float cx, float cy, Style style);
void notes(Canvas& canvas, float cx, float cy, Style style);
void filmFrame(Canvas& canvas, float cx, float cy, Style style);
void gamepad(Canvas& canvas, float cx, float cy, Style style);
void wireCube(Canvas& canvas, float cx, float cy, Style style);

}  // namespace icons

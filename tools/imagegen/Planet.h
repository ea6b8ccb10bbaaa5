#pragma once

#include "Canvas.h"

// A ringed planet in flat bands of light around (cx, cy), the ring passing
// behind and then in front of the globe; the invitation's and the icon's.
void drawRingedPlanet(Canvas& canvas, float cx, float cy, float radius);

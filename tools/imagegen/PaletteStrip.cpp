/*
 * Lays the palette's bands side by side on a strip 256 by 8 pixels and saves it; band 9, say,
 * fills columns 72 to 79.
 */
#include "Pictures.h"
#include "assets/Catalogue.h"

void writePaletteStrip(const std::string& directory)
{
    Canvas strip(palette::stripWidth, palette::stripHeight, grey(0));
    for (int band = 0; band < palette::bandCount; ++band)
        strip.fillRect(
            {band * palette::texelsPerBand, 0, (band + 1) * palette::texelsPerBand, palette::stripHeight},
            palette::bands[band]);
    strip.writeRgbPng(directory + "/" + std::string(catalogue::paletteStrip));
}

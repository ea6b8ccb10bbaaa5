// Writes the intro's ten pictures: the palette strip, the eight competition
// slides and the invitation; and the icon of the Windows executable.
//   imagegen OUTPUT_DIR BOLD_FONT REGULAR_FONT

#include "Pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR BOLD_FONT REGULAR_FONT\n", argv[0]);
        return 2;
    }
    try {
        const Fonts fonts{Typeface(argv[2]), Typeface(argv[3])};
        writePaletteStrip(argv[1]);
        writeCompetitionSlides(argv[1], fonts);
        writeInvitation(argv[1], fonts);
        writeIcon(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "imagegen: %s\n", error.what());
        return 1;
    }
    return 0;
}

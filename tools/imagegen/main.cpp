// Writes the intro's ten pictures: the palette strip, the eight competition
// slides and the invitation; the icon of the Windows executable and the web
// page's preview card.
//   imagegen OUTPUT_DIR BOLD_FONT REGULAR_FONT

#include "Pictures.h"
#include "cli/ToolOptions.h"

#include <algorithm>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    const ToolUsage tool{"imagegen", "usage: imagegen OUTPUT_DIR BOLD_FONT REGULAR_FONT\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    if (argc != 4 || std::any_of(argv + 1, argv + argc, isOption)) return usageError(tool, "");
    try {
        const Fonts fonts{Typeface(argv[2]), Typeface(argv[3])};
        writePaletteStrip(argv[1]);
        writeCompetitionSlides(argv[1], fonts);
        writeInvitation(argv[1]);
        writeIcon(argv[1]);
        writePreviewCard(argv[1], fonts);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "imagegen: %s\n", error.what());
        return 1;
    }
    return 0;
}

/*
 * Draws the current karaoke line as flat text in the middle of a 3-D pass. The two animated values
 * choose the line and the word, layoutKaraoke places the words using raylib's text widths, and
 * each is drawn in orange or white.
 */
#include "overlay/KaraokeOverlay.h"

#include "overlay/KaraokeLayout.h"
#include "palette/Palette.h"
#include "scene/SceneProjection.h"

namespace {

// The word being sung is in the intro's orange.
constexpr palette::Colour highlight = palette::colourOf(palette::band::tangerine);
constexpr Color highlightColor{highlight.r, highlight.g, highlight.b, 255};

int measureWord(const char* text)
{
    return MeasureText(text, karaokeFontSize);
}

}  // namespace

void DrawKaraoke(const KaraokeOverlay& overlay, const FrameContext& frame)
{
    EndMode3D();
    const int line = static_cast<int>(evaluate(overlay.visible, frame));
    if (line != 0) {
        const int highlight = static_cast<int>(evaluate(overlay.index, frame));
        const KaraokeLayout layout = layoutKaraoke(line, highlight, measureWord);
        for (int i = 0; i < layout.count; ++i) {
            const KaraokeWord& word = layout.words[i];
            DrawText(word.text.data(), word.x, karaokeTop, karaokeFontSize,
                     word.highlighted ? highlightColor : WHITE);
        }
    }
    // Runs even when no line is shown, because the caller's pass goes on and 3-D mode was ended
    // above.
    beginSceneMode3D(*overlay.camera);
}

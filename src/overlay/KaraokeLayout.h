#pragma once

#include "facts/Screen.h"
#include "overlay/KaraokeLines.h"

#include <array>
#include <string_view>

// Where each word of a karaoke line goes on the 1920-pixel-wide screen.
struct KaraokeWord {
    std::string_view text;  // zero-terminated: the words are literals
    int x = 0;
    bool highlighted = false;
};

struct KaraokeLayout {
    std::array<KaraokeWord, 9> words{};
    int count = 0;  // 0 when no line is shown
};

inline constexpr int karaokeFontSize = 30;
inline constexpr int karaokeTop = 1020;

// Lays out line `line` (1 or 2; anything else shows nothing) centred on
// the screen, one space between words, word `highlight` marked. `measure`
// gives a text's width at the karaoke font size.
template <typename Measure>
KaraokeLayout layoutKaraoke(int line, int highlight, Measure measure)
{
    KaraokeLayout layout;
    const auto words = karaoke::line(line);
    if (words.empty()) return layout;

    const int space = measure(" ");
    int width = space * (static_cast<int>(words.size()) - 1);
    for (std::string_view word : words) width += measure(word.data());

    // x keeps its half pixel; each word is drawn at the whole pixel below it.
    double x = screenWidth / 2.0 - width * 0.5;
    for (std::size_t i = 0; i < words.size(); ++i) {
        layout.words[i] = {words[i], static_cast<int>(x), static_cast<int>(i) == highlight};
        x = x + measure(words[i].data()) + space;
    }
    layout.count = static_cast<int>(words.size());
    return layout;
}

#include "overlay/KaraokeLines.h"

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
    double x = 960.0 - width * 0.5;
    for (std::size_t i = 0; i < words.size(); ++i) {
        layout.words[i] = {words[i], static_cast<int>(x), static_cast<int>(i) == highlight};
        x = x + measure(words[i].data()) + space;
    }
    layout.count = static_cast<int>(words.size());
    return layout;
}

// Compares the page's screenshots with what the desktop draws.
//   frame_check similar DESKTOP.png PAGE.png [--karaoke]
//     PSNR over RGB of at least 30 dB, and the karaoke highlight colour where
//     the desktop has it (--karaoke: the desktop frame must have some).
//   frame_check slide PAGE.png info.png [--above-only]
//     the slide pixel for pixel at the centre of a 1920 x 1080 frame, black
//     everywhere else (--above-only: black only above and beside it, where
//     the page lays no button over the frame).
#include <raylib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double minimumPsnr = 30.0;
constexpr Color highlight{247, 89, 0, 255};
// The share of the desktop's highlight pixels the page must match.
constexpr double minimumHighlightShare = 0.9;

struct Pixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<Color[], void (*)(Color*)> colors{nullptr, UnloadImageColors};

    const Color& at(int x, int y) const { return colors[static_cast<std::size_t>(y) * width + x]; }
};

Pixels load(const char* path)
{
    Image image = LoadImage(path);
    if (image.data == nullptr) {
        std::fprintf(stderr, "frame_check: cannot read %s\n", path);
        std::exit(2);
    }
    Pixels pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.colors.reset(LoadImageColors(image));
    UnloadImage(image);
    return pixels;
}

bool isHighlight(const Color& c)
{
    return std::abs(c.r - highlight.r) <= 6 && std::abs(c.g - highlight.g) <= 6 &&
           std::abs(c.b - highlight.b) <= 6;
}

// A highlight pixel of the desktop counts as matched when the page has the
// colour within one pixel of it: edges of rasterised glyphs may shift.
bool highlightNear(const Pixels& page, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < page.width && py < page.height && isHighlight(page.at(px, py)))
                return true;
        }
    return false;
}

int similar(const Pixels& desktop, const Pixels& page, bool needKaraoke)
{
    if (desktop.width != page.width || desktop.height != page.height) {
        std::printf("sizes differ: desktop %d x %d, page %d x %d\n", desktop.width, desktop.height,
                    page.width, page.height);
        return 1;
    }
    double squares = 0.0;
    long highlights = 0;
    long matched = 0;
    for (int y = 0; y < desktop.height; ++y)
        for (int x = 0; x < desktop.width; ++x) {
            const Color& a = desktop.at(x, y);
            const Color& b = page.at(x, y);
            for (int d : {a.r - b.r, a.g - b.g, a.b - b.b}) squares += static_cast<double>(d) * d;
            if (isHighlight(a)) {
                ++highlights;
                if (highlightNear(page, x, y)) ++matched;
            }
        }
    const double mse = squares / (3.0 * desktop.width * desktop.height);
    const double psnr = mse == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mse);
    std::printf("PSNR %.2f dB; highlight pixels: desktop %ld, matched on the page %ld\n", psnr, highlights,
                matched);
    int failures = 0;
    if (psnr < minimumPsnr) {
        std::printf("FAIL: PSNR below %.0f dB\n", minimumPsnr);
        ++failures;
    }
    if (needKaraoke && highlights == 0) {
        std::printf("FAIL: the desktop frame shows no karaoke highlight\n");
        ++failures;
    }
    if (matched < minimumHighlightShare * highlights) {
        std::printf("FAIL: the page lacks the highlight colour where the desktop has it\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int slide(const Pixels& page, const Pixels& info, bool aboveOnly)
{
    if (page.width != 1920 || page.height != 1080) {
        std::printf("FAIL: the page's frame is %d x %d, not 1920 x 1080\n", page.width, page.height);
        return 1;
    }
    const int left = (page.width - info.width) / 2;
    const int top = (page.height - info.height) / 2;
    long wrong = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const bool inside = x >= left && y >= top && x < left + info.width && y < top + info.height;
            if (aboveOnly && y >= top + info.height) continue;
            const Color want = inside ? info.at(x - left, y - top) : BLACK;
            const Color& got = page.at(x, y);
            if (got.r != want.r || got.g != want.g || got.b != want.b) ++wrong;
        }
    std::printf("slide at (%d, %d): %ld pixels differ\n", left, top, wrong);
    return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    SetTraceLogLevel(LOG_WARNING);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "similar" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--karaoke") == 0)))
        return similar(load(argv[2]), load(argv[3]), argc == 5);
    if (mode == "slide" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--above-only") == 0)))
        return slide(load(argv[2]), load(argv[3]), argc == 5);
    std::fprintf(stderr, "usage: frame_check similar DESKTOP.png PAGE.png [--karaoke]\n"
                         "       frame_check slide PAGE.png info.png [--above-only]\n");
    return 2;
}

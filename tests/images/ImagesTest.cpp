#include "PngChunks.h"
#include "PixelFont.h"
#include "assets/Catalogue.h"
#include "palette/Palette.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string assetDir = ASSET_DIR;
constexpr int greyType = 0, rgbType = 2;

struct CatalogueImage {
    const char* name;
    std::uint32_t width, height;
    int colourType;
};

// The palette strip in colour at its own size; the slides 1280 x 720, grey
// but for the invitation, which is also the closing picture.
constexpr CatalogueImage expectedOf(std::string_view name)
{
    if (name == catalogue::paletteStrip)
        return {name.data(), palette::stripWidth, palette::stripHeight, rgbType};
    return {name.data(), 1280, 720, name == catalogue::closingPicture ? rgbType : greyType};
}

constexpr std::array<CatalogueImage, catalogue::pictureCount> images = [] {
    std::array<CatalogueImage, catalogue::pictureCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = expectedOf(catalogue::textures()[i]);
    return all;
}();

// The competitions' slides: all but the invitation.
constexpr std::array<const char*, catalogue::slideCount - 1> slides = [] {
    std::array<const char*, catalogue::slideCount - 1> competitions{};
    for (std::size_t i = 0; i < competitions.size(); ++i) competitions[i] = catalogue::slides()[i].data();
    return competitions;
}();

// The smallest box around the points it is given.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void take(int x, int y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    int width() const { return x1 < 0 ? 0 : x1 - x0 + 1; }
    int height() const { return y1 < 0 ? 0 : y1 - y0 + 1; }
};

std::uint32_t packed(palette::Colour c)
{
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// A picture as the intro's loader decodes it.
class Decoded {
public:
    explicit Decoded(const std::string& name) : image_(LoadImage((assetDir + "/" + name).c_str())) {}
    ~Decoded() { UnloadImage(image_); }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    const Image& image() const { return image_; }
    int channels() const { return image_.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8 ? 3 : 1; }
    const unsigned char* pixel(int x, int y) const
    {
        return static_cast<const unsigned char*>(image_.data) +
               (std::size_t(y) * image_.width + x) * channels();
    }
    std::uint32_t rgb(int x, int y) const
    {
        const unsigned char* p = pixel(x, y);
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    std::size_t byteCount() const { return std::size_t(image_.width) * image_.height * channels(); }

private:
    Image image_;
};

class GeneratedImages : public testing::Test {
protected:
    static void SetUpTestSuite() { SetTraceLogLevel(LOG_WARNING); }
};

TEST_F(GeneratedImages, FilesHaveTheCataloguedFormatAndEndAtIend)
{
    for (const CatalogueImage& expected : images) {
        SCOPED_TRACE(expected.name);
        const std::vector<unsigned char> bytes = readFile(assetDir + "/" + expected.name);
        const PngChunks png = readPngChunks(bytes);
        ASSERT_TRUE(png.signatureOk);
        ASSERT_FALSE(png.types.empty());
        EXPECT_EQ(png.types.front(), "IHDR");
        EXPECT_EQ(png.header.width, expected.width);
        EXPECT_EQ(png.header.height, expected.height);
        EXPECT_EQ(png.header.bitDepth, 8);
        EXPECT_EQ(png.header.colourType, expected.colourType);
        EXPECT_EQ(png.header.interlace, 0);
        EXPECT_EQ(std::count(png.types.begin(), png.types.end(), "PLTE"), 0);
        EXPECT_EQ(png.types.back(), "IEND");
        EXPECT_EQ(png.endOfIend, bytes.size()) << "bytes after IEND or IEND missing";

        const Decoded decoded(expected.name);
        EXPECT_EQ(decoded.image().width, int(expected.width));
        EXPECT_EQ(decoded.image().height, int(expected.height));
        EXPECT_EQ(decoded.image().format, expected.colourType == rgbType
                                              ? PIXELFORMAT_UNCOMPRESSED_R8G8B8
                                              : PIXELFORMAT_UNCOMPRESSED_GRAYSCALE);
    }
}

TEST_F(GeneratedImages, PaletteStripHasExactBandsInIdenticalRows)
{
    const Decoded strip("palette.png");
    ASSERT_EQ(strip.image().format, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    ASSERT_EQ(strip.image().width, palette::stripWidth);
    ASSERT_EQ(strip.image().height, palette::stripHeight);
    for (int y = 0; y < palette::stripHeight; ++y)
        for (int x = 0; x < palette::stripWidth; ++x)
            ASSERT_EQ(strip.rgb(x, y), packed(palette::colourOf(x / palette::texelsPerBand)))
                << "texel " << x << " of row " << y;
}

// Dark ground, nothing outside the title-safe area (5% of each side), and
// the competition's name as a block of near-white type below the header.
TEST_F(GeneratedImages, SlidesAreLegibleAndKeepTheirMargins)
{
    constexpr int sideMargin = 64, topBottomMargin = 36;
    for (const char* name : slides) {
        SCOPED_TRACE(name);
        const Decoded slide(name);
        ASSERT_EQ(slide.image().format, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE);
        const int w = slide.image().width, h = slide.image().height;
        const unsigned char ground = *slide.pixel(0, 0);
        EXPECT_LE(ground, 40);
        int brightBelowHeader = 0, strayInMargin = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char level = *slide.pixel(x, y);
                brightBelowHeader += y >= h * 4 / 10 && level >= 230;
                const bool inMargin =
                    x < sideMargin || x >= w - sideMargin || y < topBottomMargin || y >= h - topBottomMargin;
                strayInMargin += inMargin && level != ground;
            }
        EXPECT_EQ(strayInMargin, 0);
        EXPECT_GT(brightBelowHeader, 10000);
    }
}

TEST_F(GeneratedImages, EverySlideIsDifferent)
{
    for (std::size_t a = 0; a < slides.size(); ++a)
        for (std::size_t b = a + 1; b < slides.size(); ++b) {
            const Decoded first(slides[a]), second(slides[b]);
            ASSERT_EQ(first.byteCount(), second.byteCount());
            EXPECT_FALSE(
                std::equal(first.pixel(0, 0), first.pixel(0, 0) + first.byteCount(), second.pixel(0, 0)))
                << slides[a] << " and " << slides[b];
        }
}

// Apart from soft edges the invitation is painted in strip colours, and many
// of them, on the world's black sky.
TEST_F(GeneratedImages, InvitationIsPaintedInPaletteColours)
{
    const Decoded card("info.png");
    ASSERT_EQ(card.image().format, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    std::set<std::uint32_t> strip;
    for (palette::Colour c : palette::bands) strip.insert(packed(c));
    std::set<std::uint32_t> used;
    int inPalette = 0;
    const int w = card.image().width, h = card.image().height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (card.rgb(x, y) == 0 || strip.count(card.rgb(x, y))) {
                ++inPalette;
                used.insert(card.rgb(x, y));
            }
    EXPECT_GT(inPalette, w * h * 95 / 100);
    EXPECT_GE(used.size(), 9u);
}

// The closing picture stands on the black screen without a frame: its rim is
// the screen's black, so no edge shows where it ends.
TEST_F(GeneratedImages, InvitationHasNoRim)
{
    constexpr int rim = 16;
    const Decoded card(std::string(catalogue::closingPicture));
    const int w = card.image().width, h = card.image().height;
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            lit += (x < rim || y < rim || x >= w - rim || y >= h - rim) && card.rgb(x, y) != 0;
    EXPECT_EQ(lit, 0);
}

// The invitation's letters are the 3-D signs' pixel font, each of its pixels
// a square block: the coral line, block for block.
TEST_F(GeneratedImages, InvitationIsLetteredInTheSignsFont)
{
    const Decoded card(std::string(catalogue::closingPicture));
    const std::uint32_t coral = packed(palette::colourOf(palette::band::coral));
    const int w = card.image().width, h = card.image().height;
    Box painted;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (card.rgb(x, y) == coral) painted.take(x, y);
    const pixelfont::Bitmap font = pixelfont::rasteriseText("YOU ARE INVITED TO", 11);
    const pixelfont::LitBounds lit = pixelfont::litBounds(font);
    ASSERT_FALSE(lit.empty());
    const int litWidth = lit.right - lit.left + 1, litHeight = lit.bottom - lit.top + 1;
    ASSERT_GT(painted.width(), 0);
    const int block = painted.height() / litHeight;
    ASSERT_GE(block, 2);
    ASSERT_EQ(painted.height(), litHeight * block);
    ASSERT_EQ(painted.width(), litWidth * block);
    int wrong = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            wrong += (card.rgb(painted.x0 + x, painted.y0 + y) == coral) !=
                     font.at(lit.left + x / block, lit.top + y / block);
    EXPECT_EQ(wrong, 0) << "pixels off the font's blocks, " << block << " pixels a block";
}

// The height of the tallest line of text in that colour, from the top of its
// letters to its baseline: the run of rows around the fullest one that hold a
// twentieth of its ink (a star of the same colour holds less), less the
// descenders below the last row holding a fifth.
int lineHeight(const Decoded& card, palette::Colour colour)
{
    const int w = card.image().width, h = card.image().height;
    std::vector<int> ink(h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ink[y] += card.rgb(x, y) == packed(colour);
    const int fullestRow = int(std::max_element(ink.begin(), ink.end()) - ink.begin());
    const int fullest = ink[fullestRow];
    if (fullest == 0) return 0;
    int top = fullestRow, baseline = fullestRow;
    while (top > 0 && ink[top - 1] * 20 >= fullest) --top;
    for (int y = fullestRow; y < h && ink[y] * 20 >= fullest; ++y)
        if (ink[y] * 5 >= fullest) baseline = y;
    return baseline - top + 1;
}

// What, when, where at a glance: the party's name is the largest line, the
// date at least as large as the place, and the invitation above them large
// enough to read on the big screen.
TEST_F(GeneratedImages, ClosingSlideReadsWhatWhenWhere)
{
    using namespace palette::band;
    const Decoded card(std::string(catalogue::closingPicture));
    const auto height = [&](int band) { return lineHeight(card, palette::colourOf(band)); };
    const int name = height(white), kind = height(tangerine), dates = height(gold), place = height(cream),
              invited = height(coral);
    std::printf("name %d px, kind %d, dates %d, place %d, \"YOU ARE INVITED TO\" %d\n", name, kind, dates,
                place, invited);
    EXPECT_GT(name, dates);
    EXPECT_GT(name, place);
    EXPECT_GT(name, kind);
    EXPECT_GE(dates, place);
    EXPECT_GE(invited, 20);
    EXPECT_GE(kind, invited);
}

TEST_F(GeneratedImages, GeneratorGivesTheSameBytesAgain)
{
    char pattern[] = "/tmp/imagegen-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path again = pattern;
    const std::string command =
        std::string(IMAGEGEN) + " " + again.string() + " '" + BOLD_FONT + "' '" + REGULAR_FONT + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const CatalogueImage& image : images) {
        SCOPED_TRACE(image.name);
        const std::vector<unsigned char> built = readFile(assetDir + "/" + image.name);
        ASSERT_FALSE(built.empty());
        EXPECT_TRUE(built == readFile((again / image.name).string()));
    }
    std::filesystem::remove_all(again);
}

}  // namespace

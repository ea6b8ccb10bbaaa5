/*
 * Measures how tall lines of text appear, once in the compiled-in slide and once on a banner in a
 * rendered frame. The slide is measured by counting exactly coloured pixels row by row, the banner
 * by projecting its corners and letter heights through the camera. bannerPixels gives up with 0 at
 * the first visibility test that fails, so its projected sizes are used only for a banner that
 * passed them. Neither path keeps state between calls.
 */
#include "report/FactsOnScreen.h"

#include "assets/Catalogue.h"
#include "facts/Screen.h"
#include "assets/AssetStore.h"
#include "palette/Palette.h"

#include <raymath.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The height of the line of text in that colour on the slide, from the tops
// of its capitals to its baseline: the unbroken run of inked rows around the
// fullest one, less the descenders below the last row holding a fifth of the
// fullest row's ink.
int textHeight(const Image& slide, palette::Colour colour)
{
    std::vector<int> ink(static_cast<std::size_t>(slide.height), 0);
    const auto* pixels = static_cast<const unsigned char*>(slide.data);
    for (int y = 0; y < slide.height; ++y)
        for (int x = 0; x < slide.width; ++x) {
            // Three bytes a pixel without padding between rows, so the slide must already be in
            // R8G8B8. The match is exact: blended pixels at a letter's edge do not count as ink.
            const unsigned char* p = pixels + 3 * (static_cast<std::size_t>(y) * slide.width + x);
            ink[y] += p[0] == colour.r && p[1] == colour.g && p[2] == colour.b;
        }
    const auto fullest = std::max_element(ink.begin(), ink.end());
    if (*fullest == 0) return 0;
    int top = static_cast<int>(fullest - ink.begin()), baseline = top;
    while (top > 0 && ink[top - 1] > 0) --top;
    // With 100 inked pixels in the fullest row and 60, 25, 8 and 3 in the rows below, the baseline
    // stops at the row of 25, since 8 x 5 is under 100.
    for (int y = baseline; y < slide.height && ink[y] > 0; ++y)
        if (ink[y] * 5 >= *fullest) baseline = y;
    return baseline - top + 1;
}

// A point of the banner, in its frame, in the world.
Vector3 onBanner(const banner::Banner& figures, float x, float y, const Matrix& model)
{
    // The turn about the vertical axis comes before the model matrix, so facing is an angle in the
    // object's own space.
    const Vector3 local = Vector3RotateByAxisAngle({x, y, figures.front}, {0, 1, 0}, figures.facing);
    return Vector3Transform(local, model);
}

}  // namespace

InvitationText invitationText()
{
    int size = 0;
    const std::string name(catalogue::closingPicture);
    unsigned char* bytes = LoadEmbeddedFileData(name.c_str(), &size);
    if (bytes == nullptr) throw std::runtime_error("no " + name + " compiled in");
    Image slide = LoadImageFromMemory(".png", bytes, size);
    // The decoded image holds its own pixels, so the file's bytes can go at once.
    std::free(bytes);
    ImageFormat(&slide, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    const InvitationText text{double(textHeight(slide, palette::bands[palette::band::gold])) / slide.height,
                              double(textHeight(slide, palette::bands[palette::band::cream])) / slide.height};
    UnloadImage(slide);
    return text;
}

double bannerPixels(const banner::Banner& figures, const Camera3D& camera, const Matrix& model,
                    const std::vector<std::uint8_t>& owners, int width, int height, std::uint8_t owner)
{
    const auto at = [&](float x, float y) { return onBanner(figures, x, y, model); };
    const float middleHeight = (figures.bottom + figures.top) / 2;
    const Vector3 middle = at(0, middleHeight);
    // Subtracting the transformed origin takes the model's translation out and leaves a direction.
    // Its length does not matter, as just the sign of the dot product below is used.
    const Vector3 front = Vector3Subtract(
        Vector3Transform(Vector3RotateByAxisAngle({0, 0, 1}, {0, 1, 0}, figures.facing), model),
        Vector3Transform({0, 0, 0}, model));
    const Vector3 view = Vector3Subtract(camera.target, camera.position);
    if (Vector3DotProduct(front, Vector3Subtract(camera.position, middle)) <= 0) return 0.0;
    const auto screen = [&](float x, float y) { return GetWorldToScreenEx(at(x, y), camera, width, height); };
    for (float x : {-figures.halfWidth, figures.halfWidth})
        for (float y : {figures.bottom, figures.top}) {
            // A point behind the camera can still project to a plausible place on the screen, so
            // this test has to come before the projected position is used.
            if (Vector3DotProduct(view, Vector3Subtract(at(x, y), camera.position)) <= 0) return 0.0;
            const Vector2 p = screen(x, y);
            if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return 0.0;
        }
    const Vector2 centre = screen(0, middleHeight);
    // The mask is indexed row by row from the top, `width` entries to a row. The corners are
    // inside the frame by now, so the centre between them has no negative coordinates to cast.
    const std::size_t pixel = static_cast<std::size_t>(centre.y) * width + static_cast<std::size_t>(centre.x);
    if (pixel >= owners.size() || owners[pixel] != owner) return 0.0;
    double smallest = 1e9;
    for (const banner::Line& line : {figures.dates, figures.hall}) {
        const Vector2 foot = screen(0, line.baseline), head = screen(0, line.baseline + line.letterHeight);
        smallest = std::min<double>(smallest, Vector2Distance(foot, head));
    }
    // Scales to the full-size frame: 10 pixels in a frame a quarter of screenHeight high count as
    // 40.
    return smallest * screenHeight / height;
}

#include "driver/FramePresenter.h"

#include <cmath>

namespace {

// Shrinking: four bilinear taps per screen pixel, spread so that together
// they blur as much as averaging the frame pixels under that screen pixel
// would. A single bilinear tap is that already at 1366 x 768, but from about
// two frame pixels a screen pixel on (800 x 600) it skips frame pixels and
// thin strokes of text break up; the spread taps keep them whole without the
// blur that mipmaps add at the common sizes.
const char* shrinkShader = R"(#version 330
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform vec2 spread;
out vec4 finalColor;
void main()
{
    finalColor = 0.25 * (texture(texture0, fragTexCoord + vec2(-spread.x, -spread.y)) +
                         texture(texture0, fragTexCoord + vec2(spread.x, -spread.y)) +
                         texture(texture0, fragTexCoord + vec2(-spread.x, spread.y)) +
                         texture(texture0, fragTexCoord + vec2(spread.x, spread.y)));
}
)";

// How far from a screen pixel's centre its taps sit, in frame pixels, for
// `framePixels` frame pixels across a screen pixel. Averaging a span s has
// the variance s^2 / 12; a bilinear tap brings 1/6 of its own.
float tapSpread(float framePixels)
{
    return std::sqrt(std::fmax(0.0f, framePixels * framePixels / 12.0f - 1.0f / 6.0f));
}

}  // namespace

FramePresenter::FramePresenter()
{
    prepareFor(fit());
}

FrameFit FramePresenter::fit() const
{
#ifdef __EMSCRIPTEN__
    // The canvas is the drawing space; the page fits the canvas.
    return fitFrame(screenWidth, screenHeight);
#else
    return fitFrame(GetRenderWidth(), GetRenderHeight());
#endif
}

void FramePresenter::prepareFor(const FrameFit& place)
{
    drawingOffScreen_ = !(place == FrameFit{0, 0, screenWidth, screenHeight});
    if (!drawingOffScreen_ || offScreen_) return;
    offScreen_.emplace();
    shrink_.emplace(nullptr, shrinkShader);
    spreadLocation_ = GetShaderLocation(shrink_->shader(), "spread");
}

void FramePresenter::beginFrame()
{
    // A screen that changes its size gets the frame fitted anew.
    prepareFor(fit());
    BeginDrawing();
    if (drawingOffScreen_) offScreen_->begin();
}

void FramePresenter::endFrame()
{
    if (!drawingOffScreen_) return;
    offScreen_->end();
    ClearBackground(BLACK);
    showFitted(fit());
}

void FramePresenter::showFitted(const FrameFit& place)
{
    const Texture2D& frame = offScreen_->texture();
    // Render textures are stored upside down.
    const Rectangle source{0, 0, screenWidth, -screenHeight};
    const Rectangle target{static_cast<float>(place.x), static_cast<float>(place.y),
                           static_cast<float>(place.width), static_cast<float>(place.height)};
    if (place.width >= screenWidth) {
        // At its own size, pixel for pixel; larger, bilinear.
        SetTextureFilter(frame, place.width == screenWidth ? TEXTURE_FILTER_POINT : TEXTURE_FILTER_BILINEAR);
        DrawTexturePro(frame, source, target, Vector2{0, 0}, 0.0f, WHITE);
        return;
    }
    SetTextureFilter(frame, TEXTURE_FILTER_BILINEAR);
    const float spread = tapSpread(static_cast<float>(screenWidth) / static_cast<float>(place.width));
    const Vector2 spreadInTexture{spread / screenWidth, spread / screenHeight};
    BeginShaderMode(shrink_->shader());
    SetShaderValue(shrink_->shader(), spreadLocation_, &spreadInTexture, SHADER_UNIFORM_VEC2);
    DrawTexturePro(frame, source, target, Vector2{0, 0}, 0.0f, WHITE);
    EndShaderMode();
}

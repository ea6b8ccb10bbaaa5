#include "driver/FramePresenter.h"

namespace {

// Shrinking: four bilinear taps a quarter of a screen pixel from its centre,
// which together average the frame pixels under that screen pixel. A single
// bilinear tap weighs some frame pixels fully and skips others: the karaoke
// font's one-pixel strokes come out unevenly bright, and from two frame
// pixels a screen pixel on (800 x 600) thin strokes of the slide's small
// line break up. The four taps keep every stroke even and the text as sharp
// as the size allows (looked at side by side; 4 to 13 dB closer to an exact
// area average than one tap at 1366 x 768 and 800 x 600).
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

}  // namespace

FramePresenter::FramePresenter()
{
#ifndef __EMSCRIPTEN__  // a page's canvas is always the drawing space
    windowMultisampled_ = windowSamples() > 0;
#endif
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
    place_ = place;
    if (!drawingOffScreen() || offScreen_) return;
    offScreen_.emplace();
    shrink_.emplace(nullptr, shrinkShader);
    spreadLocation_ = GetShaderLocation(shrink_->shader(), "spread");
}

void FramePresenter::beginFrame()
{
    // A screen that changes its size gets the frame fitted anew.
    prepareFor(fit());
    BeginDrawing();
    if (drawingOffScreen()) offScreen_->begin();
}

void FramePresenter::endFrame()
{
    if (!drawingOffScreen()) return;
    offScreen_->end();
    ClearBackground(BLACK);
    showFitted(place_);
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
    // A quarter of a screen pixel, in the frame's texture coordinates.
    const Vector2 spread{0.25f / static_cast<float>(place.width), 0.25f / static_cast<float>(place.height)};
    BeginShaderMode(shrink_->shader());
    SetShaderValue(shrink_->shader(), spreadLocation_, &spread, SHADER_UNIFORM_VEC2);
    DrawTexturePro(frame, source, target, Vector2{0, 0}, 0.0f, WHITE);
    EndShaderMode();
}

#include "rehearse/ScaledFrame.h"

#include "driver/RaylibException.h"

#include <algorithm>

namespace {

constexpr int frameWidth = 1920;
constexpr int frameHeight = 1080;

}  // namespace

ScaledFrame::ScaledFrame() : target_(LoadRenderTexture(frameWidth, frameHeight))
{
    if (!IsRenderTextureValid(target_))
        throw raylib::RaylibException("Failed to create the off-screen frame");
    SetTextureFilter(target_.texture, TEXTURE_FILTER_BILINEAR);
}

ScaledFrame::~ScaledFrame()
{
    UnloadRenderTexture(target_);
}

void ScaledFrame::show() const
{
    const float width = static_cast<float>(GetScreenWidth());
    const float height = static_cast<float>(GetScreenHeight());
    const float scale = std::min(width / frameWidth, height / frameHeight);
    const Rectangle place{(width - frameWidth * scale) / 2, (height - frameHeight * scale) / 2,
                          frameWidth * scale, frameHeight * scale};
    // Render textures are stored upside down.
    const Rectangle source{0, 0, frameWidth, -frameHeight};
    DrawTexturePro(target_.texture, source, place, Vector2{0, 0}, 0.0f, WHITE);
}

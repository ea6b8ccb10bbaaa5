/*
 * Holds a render texture of fixed size and draws it into the window at one scale for both
 * directions. raylib's window must be open before one is made and until it is destroyed.
 */
#include "rehearse/ScaledFrame.h"

#include "driver/RaylibException.h"
#include "driver/Screen.h"

#include <algorithm>

ScaledFrame::ScaledFrame() : target_(LoadRenderTexture(screenWidth, screenHeight))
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
    // The tighter direction decides: a 1280 x 1024 window gives 0.667, so a 1280 x 720 picture
    // with 152 pixels above and below.
    const float scale = std::min(width / screenWidth, height / screenHeight);
    const Rectangle place{(width - screenWidth * scale) / 2, (height - screenHeight * scale) / 2,
                          screenWidth * scale, screenHeight * scale};
    // Render textures are stored upside down.
    const Rectangle source{0, 0, screenWidth, -screenHeight};
    DrawTexturePro(target_.texture, source, place, Vector2{0, 0}, 0.0f, WHITE);
}

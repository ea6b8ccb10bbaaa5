#pragma once

#include <array>
#include <cstdint>

// The intro's 32 colours. The palette strip lays them out as bands of eight
// texels side by side, and every model's texture coordinates point into a band.
namespace palette {

struct Colour {
    std::uint8_t r, g, b;
};

constexpr int bandCount = 32;
constexpr int texelsPerBand = 8;
constexpr int stripWidth = bandCount * texelsPerBand;
constexpr int stripHeight = 8;

// Bands by what they look like; each is an index into `bands`. Only the music
// planet is shifted along the strip: in the peak its red and orange step
// through bands 1 to 20, from a white flash on each crash through bright
// colours in an order where each band stands far from the next, so every
// step of the music repaints the whole planet. The dark bands lie beyond.
namespace band {
constexpr int red = 0, orange = 1, white = 2, tan = 3, cyan = 4, skin = 5, crimson = 6, silver = 7;
constexpr int scarlet = 8, cream = 9, tangerine = 10, leaf = 11, purple = 12, peach = 13, pink = 14;
constexpr int yellow = 15, magenta = 16, green = 17, coral = 18, blue = 19, gold = 20, brown = 21;
constexpr int darkBrown = 22, plum = 23, forest = 24, teal = 25, navy = 26, grey = 27, slate = 28;
constexpr int darkSlate = 29, night = 30, ink = 31;
}  // namespace band

constexpr Colour fromHex(std::uint32_t rgb)
{
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

constexpr std::array<Colour, bandCount> bands = {
    fromHex(0xbe4a2f), fromHex(0xd77643), fromHex(0xffffff), fromHex(0xc28569),  // red .. tan
    fromHex(0x2ce8f5), fromHex(0xe4a672), fromHex(0xa22633), fromHex(0xc0cbdc),  // cyan .. silver
    fromHex(0xe43b44), fromHex(0xead4aa), fromHex(0xf75900), fromHex(0x3e8948),  // scarlet .. leaf
    fromHex(0x68386c), fromHex(0xe8b796), fromHex(0xff0044), fromHex(0xfee761),  // purple .. yellow
    fromHex(0xb55088), fromHex(0x63c74d), fromHex(0xf6757a), fromHex(0x0099db),  // magenta .. blue
    fromHex(0xfeae34), fromHex(0xb86f50), fromHex(0x733e39), fromHex(0x3e2731),  // gold .. plum
    fromHex(0x265c42), fromHex(0x193c3e), fromHex(0x124e89), fromHex(0x8b9bb4),  // forest .. grey
    fromHex(0x5a6988), fromHex(0x3a4466), fromHex(0x262b44), fromHex(0x181425),  // slate .. ink
};

constexpr Colour colourOf(int band)
{
    return bands[band];
}

}  // namespace palette

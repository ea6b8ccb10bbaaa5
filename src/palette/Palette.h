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

// Bands by what they look like; each is an index into `bands`. The strip's
// order is fixed: the music planet's steps walk along it from red and orange.
namespace band {
constexpr int red = 0, orange = 1, cream = 2, skin = 3, brown = 4, darkBrown = 5, plum = 6, crimson = 7;
constexpr int scarlet = 8, tangerine = 9, gold = 10, yellow = 11, green = 12, leaf = 13, forest = 14;
constexpr int teal = 15, navy = 16, blue = 17, cyan = 18, white = 19, silver = 20, grey = 21, slate = 22;
constexpr int darkSlate = 23, night = 24, ink = 25, pink = 26, purple = 27, magenta = 28, coral = 29;
constexpr int peach = 30, tan = 31;
}  // namespace band

constexpr Colour fromHex(std::uint32_t rgb)
{
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

constexpr std::array<Colour, bandCount> bands = {
    fromHex(0xbe4a2f), fromHex(0xd77643), fromHex(0xead4aa), fromHex(0xe4a672),  // red .. skin
    fromHex(0xb86f50), fromHex(0x733e39), fromHex(0x3e2731), fromHex(0xa22633),  // brown .. crimson
    fromHex(0xe43b44), fromHex(0xf75900), fromHex(0xfeae34), fromHex(0xfee761),  // scarlet .. yellow
    fromHex(0x63c74d), fromHex(0x3e8948), fromHex(0x265c42), fromHex(0x193c3e),  // green .. teal
    fromHex(0x124e89), fromHex(0x0099db), fromHex(0x2ce8f5), fromHex(0xffffff),  // navy .. white
    fromHex(0xc0cbdc), fromHex(0x8b9bb4), fromHex(0x5a6988), fromHex(0x3a4466),  // silver .. dark slate
    fromHex(0x262b44), fromHex(0x181425), fromHex(0xff0044), fromHex(0x68386c),  // night .. purple
    fromHex(0xb55088), fromHex(0xf6757a), fromHex(0xe8b796), fromHex(0xc28569),  // magenta .. tan
};

constexpr Colour colourOf(int band)
{
    return bands[band];
}

}  // namespace palette

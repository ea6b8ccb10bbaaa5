#pragma once

#include <array>
#include <cstdint>

// The 32 colour bands of the palette strip that every model's texture
// coordinates point into. Band i covers texels 8i..8i+7 of each row.
namespace palette {

struct Colour {
    std::uint8_t r, g, b;
};

constexpr int bandCount = 32;
constexpr int texelsPerBand = 8;
constexpr int stripWidth = bandCount * texelsPerBand;
constexpr int stripHeight = 8;

constexpr Colour fromHex(std::uint32_t rgb)
{
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

constexpr std::array<Colour, bandCount> bands = {
    fromHex(0xbe4a2f), fromHex(0xd77643), fromHex(0xead4aa), fromHex(0xe4a672), fromHex(0xb86f50),
    fromHex(0x733e39), fromHex(0x3e2731), fromHex(0xa22633), fromHex(0xe43b44), fromHex(0xf75900),
    fromHex(0xfeae34), fromHex(0xfee761), fromHex(0x63c74d), fromHex(0x3e8948), fromHex(0x265c42),
    fromHex(0x193c3e), fromHex(0x124e89), fromHex(0x0099db), fromHex(0x2ce8f5), fromHex(0xffffff),
    fromHex(0xc0cbdc), fromHex(0x8b9bb4), fromHex(0x5a6988), fromHex(0x3a4466), fromHex(0x262b44),
    fromHex(0x181425), fromHex(0xff0044), fromHex(0x68386c), fromHex(0xb55088), fromHex(0xf6757a),
    fromHex(0xe8b796), fromHex(0xc28569),
};

// Band 9 doubles as the karaoke highlight.
constexpr int highlightBand = 9;

}  // namespace palette

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An RGBA picture, 8 bits a channel, straight alpha, rows from the top.
struct Icon_Image
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;

    bool Empty() const { return Rgba.empty(); }
    const uint8_t* Pixel(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
};

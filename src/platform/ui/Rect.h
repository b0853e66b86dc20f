#pragma once

#include "platform/math/Vec2.h"

class Reflector;

// Axis-aligned rectangle: lower-left corner and size. Screen rectangles are in pixels with
// the origin at the bottom-left of the screen, y up.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect From_Min_Max(Vec2 min, Vec2 max)
    {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    static void Reflect(Reflector& r);

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so two rectangles that share an edge never both contain a point on it.
    constexpr bool Contains(Vec2 p) const
    {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

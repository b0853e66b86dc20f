#pragma once

class Reflector;

// Padding inside a layout group, in canvas units.
struct Rect_Offset
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }

    static void Reflect(Reflector& r);
};

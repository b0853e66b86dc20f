#pragma once

#include <string>

#include "platform/math/Colour.h"

class Reflector;

// How a surface looks. Materials are shared assets addressed by name (Material_Library);
// renderers list names, so swapping a name swaps the look of every slot that uses it.
struct Material
{
    std::string Name;
    Colour Base_Colour = Colour::White();
    // Texture name of the content; empty for plain colour.
    std::string Texture;
    Colour Emission = Colour::Black();
    // The second colour of gradients (the sky's bottom colour).
    Colour Secondary_Colour = Colour::White();
    // Drawn with the metallic sheen of the fever mode's gold.
    bool Gold = false;

    static void Reflect(Reflector& r);
};

#pragma once

#include <string>

#include "platform/math/Colour.h"

// The sky behind every camera that does not clear to a solid colour: a vertical gradient.
// A level sets its sky material; the material's Base_Colour is the top and its
// Secondary_Colour the bottom. Without a material (or with a name the library lacks) the
// gradient colours set here are used.
class Sky
{
public:
    static void Set_Material(std::string name);
    static const std::string& Material_Name();
    static void Set_Gradient(Colour top, Colour bottom);
    static Colour Top();
    static Colour Bottom();
    // Back to no material and the default gradient.
    static void Reset();
};

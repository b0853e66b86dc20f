/*
 * Holds one sky for the whole process, as a material name and a fallback gradient. The two colour
 * getters look the material up by name on each call and use the gradient only when the lookup
 * finds nothing. Setting a gradient therefore shows no change while a known material is named.
 */
#include "platform/render/Sky.h"

#include "platform/render/Material_Library.h"

namespace
{
struct Sky_State
{
    std::string material;
    Colour top{0.45f, 0.7f, 0.95f, 1.0f};
    Colour bottom{0.9f, 0.95f, 1.0f, 1.0f};
};

Sky_State& State()
{
    static Sky_State s_State;
    return s_State;
}
} // namespace

void Sky::Set_Material(std::string name)
{
    State().material = std::move(name);
}

const std::string& Sky::Material_Name()
{
    return State().material;
}

void Sky::Set_Gradient(Colour top, Colour bottom)
{
    State().top = top;
    State().bottom = bottom;
}

Colour Sky::Top()
{
    if (const Material* m = Material_Library::Get(State().material))
        return m->Base_Colour;
    return State().top;
}

Colour Sky::Bottom()
{
    if (const Material* m = Material_Library::Get(State().material))
        return m->Secondary_Colour;
    return State().bottom;
}

void Sky::Reset()
{
    // A fresh state brings back the member initialisers above.
    State() = Sky_State{};
}

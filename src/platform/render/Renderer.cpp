/*
 * Publishes the drawing fields to reflection and answers questions about material slots and mesh
 * names.
 */
#include "platform/render/Renderer.h"

#include "platform/reflect/Reflection.h"

#include <array>

STOMP_REGISTER_COMPONENT(Renderer);

void Renderer::Reflect(Reflector& r)
{
    r.Field("Mesh", &Renderer::Mesh)
        .Field("Materials", &Renderer::Materials)
        .Field("Cast_Shadow", &Renderer::Cast_Shadow);
}

const std::string& Renderer::First_Material() const
{
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return Materials.empty() ? none : Materials.front();
}

void Renderer::Set_First_Material(std::string name)
{
    // Without slots this makes one; otherwise slots after the first keep their materials.
    if (Materials.empty())
        Materials.push_back(std::move(name));
    else
        Materials.front() = std::move(name);
}

bool Renderer::Is_Primitive(std::string_view mesh)
{
    // Matching is exact, so "Box" is not a primitive.
    static constexpr std::array<std::string_view, 8> k_Primitives = {
        "box", "rounded_box", "cylinder", "cone", "sphere", "capsule", "plane", "ring"};
    for (std::string_view p : k_Primitives)
        if (p == mesh)
            return true;
    return false;
}

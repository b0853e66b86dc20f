/*
 * Stores blend shape weights by index and turns the weight of shape 0 into the height factor for
 * drawing.
 */
#include "platform/render/Skinned_Mesh_Renderer.h"

#include "platform/reflect/Reflection.h"

#include "platform/math/Math_Utils.h"

STOMP_REGISTER_COMPONENT(Skinned_Mesh_Renderer);

void Skinned_Mesh_Renderer::Reflect(Reflector& r)
{
    // The base fields are added first, so this type also exposes its mesh, materials and shadow
    // flag.
    Renderer::Reflect(r);
    r.Field("Blend_Shape_Weights", &Skinned_Mesh_Renderer::Blend_Shape_Weights)
        .Field("Flattened_Height", &Skinned_Mesh_Renderer::Flattened_Height);
}

void Skinned_Mesh_Renderer::Set_Blend_Shape_Weight(int index, float weight)
{
    if (index < 0 || index >= Blend_Shape_Count())
        return;
    Blend_Shape_Weights[size_t(index)] = Math_Utils::Clamp(weight, 0.0f, 100.0f);
}

float Skinned_Mesh_Renderer::Get_Blend_Shape_Weight(int index) const
{
    if (index < 0 || index >= Blend_Shape_Count())
        return 0.0f;
    return Blend_Shape_Weights[size_t(index)];
}

float Skinned_Mesh_Renderer::Height_Factor() const
{
    // Weight 50 with Flattened_Height 0.15 gives 0.575; an empty list reads as weight 0, hence
    // factor 1.
    const float w = Math_Utils::Clamp01(Get_Blend_Shape_Weight(0) / 100.0f);
    return Math_Utils::Lerp(1.0f, Flattened_Height, w);
}

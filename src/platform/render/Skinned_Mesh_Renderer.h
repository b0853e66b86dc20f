#pragma once

#include <vector>

#include "platform/render/Renderer.h"

// A mesh with blend shapes. Shape 0 is the flattened form that crushed objects take: the
// renderer squashes the mesh towards its base by the shape's weight, down to Flattened_Height
// of its height at 100.
class Skinned_Mesh_Renderer : public Renderer
{
public:
    // One weight (0..100) per blend shape of the mesh; the list's length is the shape count.
    std::vector<float> Blend_Shape_Weights{0.0f};
    float Flattened_Height = 0.15f;

    static void Reflect(Reflector& r);

    int Blend_Shape_Count() const { return int(Blend_Shape_Weights.size()); }
    // Clamped to 0..100; an index the mesh does not have is ignored.
    void Set_Blend_Shape_Weight(int index, float weight);
    float Get_Blend_Shape_Weight(int index) const;
    // Height factor the renderer applies: 1 intact, Flattened_Height fully flattened.
    float Height_Factor() const;
};

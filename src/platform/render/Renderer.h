#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

// What the renderer draws for an object: a mesh with one material per slot. The base of
// Mesh_Renderer and Skinned_Mesh_Renderer, so "every renderer of an object" finds both.
class Renderer : public Component
{
public:
    // A primitive ("box", "rounded_box", "cylinder", "cone", "sphere", "capsule", "plane",
    // "ring") or the name of a mesh of the content.
    std::string Mesh = "box";
    // Material names (Material_Library), one per mesh slot; a missing name draws the default.
    std::vector<std::string> Materials;
    bool Cast_Shadow = true;

    static void Reflect(Reflector& r);

    // First material, or empty.
    const std::string& First_Material() const;
    void Set_First_Material(std::string name);
    // Replaces every slot at once.
    void Set_Materials(std::vector<std::string> materials) { Materials = std::move(materials); }

    static bool Is_Primitive(std::string_view mesh);
};

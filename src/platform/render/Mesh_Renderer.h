#pragma once

#include "platform/render/Renderer.h"

// A rigid mesh: props, buildings, the parts of the character that do not deform.
class Mesh_Renderer : public Renderer
{
public:
    static void Reflect(Reflector& r) { Renderer::Reflect(r); }
};

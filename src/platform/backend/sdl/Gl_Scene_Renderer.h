#pragma once

#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/backend/sdl/Gl_Mesh.h"
#include "platform/backend/sdl/Gl_Shader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Gl_Texture_Library;

// Draws what one camera sees into the bound target: the meshes lit by one directional light
// and a sky-coloured ambient and fading into the horizon's colour with distance, gold with a
// moving sheen, the sky gradient where nothing stands, blob shadows on the ground, then
// particles as camera-facing quads.
//
// Draw calls stay few however full the level: meshes that share a mesh and a look draw as
// one instanced call, merged static scenery draws a call per material and stretch, every blob
// of a frame is one call. Opaque things draw near to far and the sky after them, so hidden
// fragments are not shaded.
class Gl_Scene_Renderer
{
public:
    bool Open(Gl_Texture_Library& textures, std::string& error);
    void Close();

    // `seconds` drives the gold sheen (real time, so it moves in a paused menu too).
    void Draw(const Scene_Draw_List& list, int width, int height, float seconds);
    // Only the sky (no camera in the scenes).
    void Draw_Sky_Only(Colour top, Colour bottom, int width, int height);

private:
    Gl_Mesh& Mesh(const std::string& name);
    void Draw_Sky(const Scene_Draw_List::View& view);
    // The view, light, fog and time on every mesh program, once a frame.
    void Set_Mesh_Uniforms(const Scene_Draw_List& list, float seconds);
    void Begin_Mesh_Pass();
    void Draw_Opaque(const Scene_Draw_List& list);
    void Draw_Transparent(const Scene_Draw_List& list);
    void Set_Look(Colour base, Colour emission, const std::string& texture, bool gold);
    Gl_Mesh& Static_Mesh(const Scene_Draw_List::Static_Batch& batch);
    void Upload_Instances();
    void Draw_Shadows(const Scene_Draw_List& list);
    void Draw_Particles(const Scene_Draw_List& list);

    Gl_Texture_Library* m_Textures = nullptr;
    // One program per look: plain, gold, textured, gold and textured.
    enum
    {
        Variant_Gold = 1,
        Variant_Textured = 2,
        Mesh_Variants = 4
    };
    Gl_Shader m_Mesh_Shaders[Mesh_Variants];
    Gl_Shader* m_Current_Mesh_Shader = nullptr;
    Gl_Shader m_Sky_Shader;
    Gl_Shader m_Shadow_Shader;
    Gl_Shader m_Particle_Shader;
    std::unordered_map<std::string, std::unique_ptr<Gl_Mesh>> m_Meshes;
    std::unordered_map<uint64_t, std::unique_ptr<Gl_Mesh>> m_Static_Meshes;
    uint64_t m_Static_Generation = 0;
    std::vector<float> m_Instances; // 25 floats a copy: model matrix, normal matrix
    unsigned m_Instance_Vbo = 0;
    unsigned m_Shadow_Vao = 0;
    unsigned m_Shadow_Vbo = 0;
    unsigned m_Particle_Vao = 0;
    unsigned m_Particle_Vbo = 0;
    unsigned m_Empty_Vao = 0;
};

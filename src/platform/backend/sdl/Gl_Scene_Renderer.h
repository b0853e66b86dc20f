#pragma once

#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/backend/sdl/Gl_Mesh.h"
#include "platform/backend/sdl/Gl_Shader.h"

#include <memory>
#include <string>
#include <unordered_map>

class Gl_Texture_Library;

// Draws what one camera sees into the bound target: the sky gradient, the meshes lit by one
// directional light and a sky-coloured ambient and fading into the horizon's colour with
// distance, blob shadows on the ground, gold with a moving sheen, then particles as
// camera-facing quads.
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
    void Draw_Meshes(const Scene_Draw_List& list, bool transparent, float seconds);
    void Draw_Shadows(const Scene_Draw_List& list);
    void Draw_Particles(const Scene_Draw_List& list);

    Gl_Texture_Library* m_Textures = nullptr;
    Gl_Shader m_Mesh_Shader;
    Gl_Shader m_Sky_Shader;
    Gl_Shader m_Shadow_Shader;
    Gl_Shader m_Particle_Shader;
    std::unordered_map<std::string, std::unique_ptr<Gl_Mesh>> m_Meshes;
    Gl_Mesh m_Quad;
    unsigned m_Particle_Vao = 0;
    unsigned m_Particle_Vbo = 0;
    unsigned m_Empty_Vao = 0;
};

#pragma once

#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/backend/sdl/Gl_Render_Target.h"

#include <cstdint>
#include <string>
#include <unordered_set>

class Engine;
class Gl_Scene_Renderer;
class Item_Icons;
class Gl_Texture_Library;

// Draws the item icons of Item_Icons: each item's own pieces (meshes in their materials, a
// foot effect's sparkles on the foot it sits on) alone against a clear background, framed to
// fill the square, lit as in a studio, into a mipmapped texture that the sprite then shows.
// The sprites the interface asked for come first, then every other one in the background; a
// frame draws a few at most, so opening a screen never waits on all of them. Each is drawn
// once and kept.
class Gl_Item_Icon_Renderer
{
public:
    static constexpr int Icon_Size = 256;
    // Icons a frame may draw, and the milliseconds after which it draws no more (one at least).
    static constexpr int Max_Per_Frame = 4;
    static constexpr double Frame_Budget_Ms = 2.0;

    void Open(Gl_Scene_Renderer& scene_renderer, Gl_Texture_Library& textures, int samples);
    void Close();

    // Draws the next icons of the engine's set due (every one with `all`); returns how many
    // were drawn.
    int Draw_Due(const Engine& engine, bool all = false);
    int Drawn_Count() const { return m_Drawn_Count; }
    double Drawn_Milliseconds() const { return m_Drawn_Ms; }

private:
    void Warm_Up();
    // Draws one sprite's icon now; false when it has no pieces to draw (the stand-in stays).
    bool Draw_Icon(const std::string& sprite);
    bool Build(const std::string& sprite);
    // The list drawn into a new mipmapped texture; 0 when the driver has no target for it.
    unsigned Draw_List_Into_Texture();

    Gl_Scene_Renderer* m_Scene = nullptr;
    Gl_Texture_Library* m_Textures = nullptr;
    const Item_Icons* m_Icons = nullptr; // of the frame being drawn
    int m_Samples = 0;
    Gl_Render_Target m_Target;
    Scene_Draw_List m_List;
    // Sprites drawn or found to have nothing to draw.
    std::unordered_set<std::string> m_Done;
    std::vector<std::string> m_Asked;
    size_t m_Next_Background = 0;
    uint64_t m_Generation = 0;
    int m_Drawn_Count = 0;
    double m_Drawn_Ms = 0.0;
};

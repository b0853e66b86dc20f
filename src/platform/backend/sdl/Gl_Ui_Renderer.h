#pragma once

#include "platform/backend/common/Ui_Draw_List.h"
#include "platform/backend/sdl/Gl_Mesh.h"
#include "platform/backend/sdl/Gl_Shader.h"
#include "platform/backend/sdl/Gl_Texture_Library.h"

#include <string>

class Sdl_Text_Cache;

// Draws the interface over the 3D view in screen pixels (origin bottom left, y up): shapes with
// anti-aliased rounded corners, sprites, raw images, filled bars and dials, and text. Every
// item is one quad; masks become scissor rectangles.
class Gl_Ui_Renderer
{
public:
    bool Open(Gl_Texture_Library& textures, Sdl_Text_Cache& text, std::string& error);
    void Close();

    // Sets up the screen's pixel space; the target must be bound.
    void Begin(int width, int height);
    void Draw(const Ui_Draw_List& list);
    void Draw(const Ui_Draw_List::Item& item);
    void End();

    // Helpers for panels the backend draws itself (ads).
    void Fill(const Rect& area, Colour colour, float corner_radius = 0.0f);
    void Fill_Ellipse(const Rect& area, Colour colour);
    void Sprite(const Rect& area, const std::string& name, Colour tint = Colour::White());
    void Label(const std::string& text, const Rect& area, float pixels, Colour colour, bool bold,
               Text_Anchor alignment = Text_Anchor::Middle_Center, bool wrap = true);

private:
    // Texture coordinates of the quad's corners, v up.
    struct Uv_Box
    {
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    };
    void Quad(const Rect& area, int mode, Colour colour, float radius, unsigned texture, bool bottom_up,
              const Uv_Box& uv, const Ui_Draw_List::Item* fill);
    void Set_Clip(bool clipped, const Rect& clip);

    // A program per shape (rectangle, rounded, ellipse, texture), each with and without a fill.
    static constexpr int Modes = 4;
    Gl_Shader m_Shaders[Modes * 2];
    Gl_Shader* m_Current = nullptr;
    Gl_Mesh m_Quad;
    Gl_Texture_Library* m_Textures = nullptr;
    Sdl_Text_Cache* m_Text = nullptr;
    int m_Width = 1;
    int m_Height = 1;
};

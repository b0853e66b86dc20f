/*
 * Draws the interface as stretched copies of one unit quad. Open builds a program for each shape,
 * with and without a fill, and keeps pointers to the texture library and the text cache. Begin
 * then sets the blend state and the screen size, the draw calls follow, and End puts back part of
 * the state. Items and helpers alike end in Quad, which picks the program by shape number and
 * fill, sets its uniforms and draws. m_Current remembers the program in use between those calls,
 * so nothing else may switch programs between Begin and End.
 */
#include "platform/backend/sdl/Gl_Ui_Renderer.h"

#include "platform/backend/common/Primitive_Mesh.h"
#include "platform/backend/sdl/Sdl_Text_Cache.h"

#include "platform/backend/sdl/Gl.h"

#include <algorithm>
#include <cmath>

// Index
//   [SECTION] Shaders
//   [SECTION] Set-up
//   [SECTION] Items
//   [SECTION] Quads

namespace
{
//-----------------------------------------------------------------------------
// [SECTION] Shaders
//-----------------------------------------------------------------------------

const char* Vertex_Source = R"(
in vec3 a_Position;
uniform vec4 u_Rect;   // x, y, width, height in pixels
uniform vec2 u_Screen;
out vec2 v_Local;      // 0..1 across the rectangle, y up
void main()
{
    v_Local = a_Position.xy + 0.5;
    vec2 p = u_Rect.xy + v_Local * u_Rect.zw;
    gl_Position = vec4(p / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Variants: ROUNDED, ELLIPSE or TEXTURE pick the shape (none: a plain rectangle), FILL cuts
// it as a bar or dial.
const char* Fragment_Source = R"(
in vec2 v_Local;
out vec4 o_Colour;
uniform vec4 u_Rect;
uniform vec4 u_Colour;
uniform float u_Radius;
uniform sampler2D u_Texture;
uniform vec4 u_Uv;         // u0, v0, u1, v1 with v up
uniform int u_Bottom_Up;   // texture rows stored bottom first
uniform int u_Fill;        // 1 horizontal, 2 vertical, 3 radial
uniform float u_Fill_Amount;
uniform int u_Fill_Origin;
uniform int u_Fill_Clockwise;

const float PI = 3.14159265;

float Fill_Coverage()
{
    if (u_Fill == 1)
        return (u_Fill_Origin == 0 ? v_Local.x : 1.0 - v_Local.x) <= u_Fill_Amount ? 1.0 : 0.0;
    if (u_Fill == 2)
        return (u_Fill_Origin == 0 ? v_Local.y : 1.0 - v_Local.y) <= u_Fill_Amount ? 1.0 : 0.0;
    if (u_Fill == 3)
    {
        vec2 d = v_Local - 0.5;
        // Angle from the origin side: 0 bottom, 1 right, 2 top, 3 left.
        float a = atan(d.x, -d.y); // 0 at the bottom, counter-clockwise on screen
        a -= float(u_Fill_Origin) * 0.5 * PI;
        if (u_Fill_Clockwise == 1)
            a = -a;
        a = mod(a + 4.0 * PI, 2.0 * PI);
        return a <= u_Fill_Amount * 2.0 * PI ? 1.0 : 0.0;
    }
    return 1.0;
}

void main()
{
    vec2 size = u_Rect.zw;
    vec2 px = v_Local * size;
    float cover = 1.0;
    vec4 colour = u_Colour;
#if defined(ROUNDED)
    vec2 q = abs(px - size * 0.5) - size * 0.5 + u_Radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_Radius;
    cover = clamp(0.5 - d, 0.0, 1.0);
#elif defined(ELLIPSE)
    vec2 p = (v_Local - 0.5) * 2.0;
    float d = (length(p) - 1.0) * min(size.x, size.y) * 0.5;
    cover = clamp(0.5 - d, 0.0, 1.0);
#elif defined(TEXTURE)
    vec2 uv = mix(u_Uv.xy, u_Uv.zw, v_Local);
    if (u_Bottom_Up == 0)
        uv.y = 1.0 - uv.y;
    colour *= texture(u_Texture, uv);
#else
    // Plain panels and screen tints (the most pixels of a frame) need no shape work.
#ifndef FILL
    o_Colour = colour;
    return;
#endif
#endif
#ifdef FILL
    cover *= Fill_Coverage();
#endif
    colour.a *= cover;
    if (colour.a <= 0.002)
        discard;
    o_Colour = colour;
}
)";

// The position in this list is the mode number that Quad takes: 0 plain, 1 rounded, 2 ellipse, 3
// texture. A new shape needs an entry here, a matching branch in the fragment shader and a larger
// Modes.
const char* const Mode_Defines[] = {"", "ROUNDED", "ELLIPSE", "TEXTURE"};
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Set-up
//-----------------------------------------------------------------------------

bool Gl_Ui_Renderer::Open(Gl_Texture_Library& textures, Sdl_Text_Cache& text, std::string& error)
{
    // Both are borrowed, not owned, and must outlive the drawing.
    m_Textures = &textures;
    m_Text = &text;
    // The plain variant of a shape sits at mode * 2 and the filled one right after it: a filled
    // ellipse is 2 * 2 + 1 = 5, built with "ELLIPSE FILL". The first build that fails ends Open,
    // and the programs built before it stay until Close.
    for (int mode = 0; mode < Modes; ++mode)
        for (int fill = 0; fill < 2; ++fill)
            if (!m_Shaders[mode * 2 + fill].Build(Vertex_Source, Fragment_Source, error,
                                                  std::string(Mode_Defines[mode]) + (fill ? " FILL" : "")))
                return false;
    // Uniforms belong to a program and are set on the one in use, hence Use first. Unit 0 is the
    // one Begin makes active, so it need not be set again per draw.
    for (Gl_Shader& shader : m_Shaders)
    {
        shader.Use();
        shader.Set("u_Texture", 0);
    }
    // The vertex shader adds 0.5 to each corner, so this mesh has to span -0.5 to 0.5 for v_Local
    // to run from 0 to 1.
    Mesh_Data quad;
    Primitive_Mesh::Quad(quad);
    m_Quad.Upload(quad);
    return true;
}

void Gl_Ui_Renderer::Close()
{
    for (Gl_Shader& shader : m_Shaders)
        shader.Release();
    m_Quad.Release();
}

void Gl_Ui_Renderer::Begin(int width, int height)
{
    // The vertex shader divides by the screen size, so a minimised window of 0 pixels must still
    // count as 1.
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
    // Items are painted in call order, a later one over an earlier one, so depth must neither
    // reject nor record them.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends as usual; alpha accumulates, so a read-back keeps an opaque frame.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each program holds its own copy of u_Screen. One left out would place its shapes by the size
    // of an earlier frame.
    for (Gl_Shader& shader : m_Shaders)
    {
        shader.Use();
        shader.Set("u_Screen", static_cast<float>(m_Width), static_cast<float>(m_Height));
    }
    // The loop above left the last program in use, and other passes switch programs too, so the
    // first Quad has to call Use itself.
    m_Current = nullptr;
    glActiveTexture(GL_TEXTURE0);
}

// Depth writes must come back on, as a depth clear obeys the mask and would otherwise do nothing.
// Depth testing and face culling stay off, so a pass that needs them enables them itself.
void Gl_Ui_Renderer::End()
{
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Gl_Ui_Renderer::Set_Clip(bool clipped, const Rect& clip)
{
    if (!clipped)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards, so that partly covered edge pixels stay visible: x 10.4 with width 5 ends
    // at 15.4 and gives pixels 10 to 16, a width of 6. The scissor box counts from the bottom left
    // like the interface, so y needs no flip.
    const int x0 = static_cast<int>(std::floor(clip.x)), y0 = static_cast<int>(std::floor(clip.y));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width)),
              y1 = static_cast<int>(std::ceil(clip.y + clip.height));
    // A negative size is a GL error that would leave the previous box in force; zero hides the
    // item instead.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

//-----------------------------------------------------------------------------
// [SECTION] Items
//-----------------------------------------------------------------------------

void Gl_Ui_Renderer::Draw(const Ui_Draw_List& list)
{
    for (const Ui_Draw_List::Item& item : list.Items)
        Draw(item);
    // The last item may have left its clip on, which would cut whatever the helpers draw next.
    glDisable(GL_SCISSOR_TEST);
}

void Gl_Ui_Renderer::Draw(const Ui_Draw_List::Item& item)
{
    using K = Ui_Draw_List::e_Kind;
    // Set for unclipped items too, or they would inherit the clip of the item before.
    Set_Clip(item.Clipped, item.Clip);
    const Uv_Box full_uv;
    // A null fill makes Quad choose the program without the FILL code.
    const Ui_Draw_List::Item* fill = item.Fill != Ui_Draw_List::e_Fill::None ? &item : nullptr;
    switch (item.Kind)
    {
    case K::Rectangle:
        Quad(item.Area, 0, item.Tint, 0.0f, 0, false, full_uv, fill);
        break;
    case K::Rounded_Rectangle:
        Quad(item.Area, 1, item.Tint, item.Corner_Radius, 0, false, full_uv, fill);
        break;
    case K::Ellipse:
        Quad(item.Area, 2, item.Tint, 0.0f, 0, false, full_uv, fill);
        break;
    case K::Icon:
    {
        const auto& t = m_Textures->Sprite(item.Name);
        Rect area = item.Area;
        if (item.Preserve_Aspect && t.Width > 0 && t.Height > 0)
        {
            // Fits the sprite inside the area and centres it. A 200 x 100 sprite in a 100 x 100
            // area has aspect 2, so w = min(100, 200) = 100, h = 50, and it moves up by 25.
            const float aspect = static_cast<float>(t.Width) / t.Height;
            const float w = std::min(area.width, area.height * aspect), h = w / aspect;
            area = {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
        }
        Quad(area, 3, item.Tint, 0.0f, t.Id, t.Bottom_Up, full_uv, fill);
        break;
    }
    case K::Texture:
    {
        Gl_Texture_Library::Texture t = m_Textures->Any(item.Name);
        // The item gives a corner and a size, the shader wants two opposite corners. Raw images
        // pass no fill, so a fill set on such an item has no effect.
        const Uv_Box uv{item.Uv.x, item.Uv.y, item.Uv.x + item.Uv.width, item.Uv.y + item.Uv.height};
        Quad(item.Area, 3, item.Tint, 0.0f, t.Id, t.Bottom_Up, uv, nullptr);
        break;
    }
    case K::Text:
        // DejaVu Sans is the one face; a font named bold picks its bold weight.
        Label(item.Content, item.Area, item.Font_Pixels, item.Tint,
              item.Bold || item.Name.find("Bold") != std::string::npos, item.Alignment, item.Wrap);
        break;
    }
}

// A radius of zero or less takes the plain program, which skips the edge and discard work.
void Gl_Ui_Renderer::Fill(const Rect& area, Colour colour, float corner_radius)
{
    Quad(area, corner_radius > 0.0f ? 1 : 0, colour, corner_radius, 0, false, Uv_Box{}, nullptr);
}

void Gl_Ui_Renderer::Fill_Ellipse(const Rect& area, Colour colour)
{
    Quad(area, 2, colour, 0.0f, 0, false, Uv_Box{}, nullptr);
}

// Stretches the picture over the whole area; only Icon items can keep the aspect.
void Gl_Ui_Renderer::Sprite(const Rect& area, const std::string& name, Colour tint)
{
    const auto& t = m_Textures->Sprite(name);
    Quad(area, 3, tint, 0.0f, t.Id, t.Bottom_Up, Uv_Box{}, nullptr);
}

void Gl_Ui_Renderer::Label(const std::string& text, const Rect& area, float pixels, Colour colour, bool bold,
                           Text_Anchor alignment, bool wrap)
{
    const float h_align = Text_Anchor_Horizontal(alignment), v_align = Text_Anchor_Vertical(alignment);
    // A wrap width of 0 stands for text that is not wrapped.
    Sdl_Text_Cache::Line_Texture t = m_Text->Get(text, pixels, bold, wrap ? area.width : 0.0f, h_align);
    if (!t.Id)
        return;
    const float w = t.Width * t.Scale, h = t.Height * t.Scale;
    // Whole pixels keep glyphs crisp when drawn at their own size.
    const float x = std::round(area.x + (area.width - w) * h_align);
    // y points up, so the vertical factor is turned round: with an area 100 high and text 20 high,
    // a factor of 0 gives y + 80, the top, and 1 gives y, the bottom.
    const float y = std::round(area.y + (area.height - h) * (1.0f - v_align));
    const Rect box{x, y, w, h};
    // A soft drop shadow lifts light text off busy backgrounds.
    const float luminance = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    if (luminance > 0.6f && pixels >= 14.0f)
    {
        // The shadow grows with the text but stays at least one pixel: 20 pixel text moves it by
        // round(1.2) = 1, 40 pixel text by round(2.4) = 2. It is drawn before the text so as to
        // lie under it, and its alpha follows the label's so both fade together.
        const float offset = std::max(1.0f, std::round(pixels * 0.06f));
        Quad({x + offset * 0.5f, y - offset, w, h}, 3, {0.0f, 0.0f, 0.0f, 0.35f * colour.a}, 0.0f, t.Id,
             false, Uv_Box{}, nullptr);
    }
    Quad(box, 3, colour, 0.0f, t.Id, false, Uv_Box{}, nullptr);
}

//-----------------------------------------------------------------------------
// [SECTION] Quads
//-----------------------------------------------------------------------------

void Gl_Ui_Renderer::Quad(const Rect& area, int mode, Colour colour, float radius, unsigned texture,
                          bool bottom_up, const Uv_Box& uv, const Ui_Draw_List::Item* fill)
{
    // Without a texture there is nothing to sample, and the quad would show as a solid box.
    if (mode == 3 && !texture)
        return;
    Gl_Shader& shader = m_Shaders[mode * 2 + (fill ? 1 : 0)];
    // Runs of items with the same shape skip the program switch.
    if (&shader != m_Current)
    {
        shader.Use();
        m_Current = &shader;
    }
    shader.Set("u_Rect", area.x, area.y, area.width, area.height);
    shader.Set("u_Colour", colour.r, colour.g, colour.b, colour.a);
    // Only the rounded variant reads the radius, and only the texture variant the two uniforms
    // below.
    if (mode == 1)
        shader.Set("u_Radius", std::max(0.0f, radius));
    if (mode == 3)
    {
        shader.Set("u_Uv", uv.u0, uv.v0, uv.u1, uv.v1);
        shader.Set("u_Bottom_Up", bottom_up ? 1 : 0);
    }
    if (fill)
    {
        // The enum's numbers go straight to the shader, which expects 1 horizontal, 2 vertical and
        // 3 radial. A horizontal fill of 0.25 from origin 0 keeps the left quarter.
        shader.Set("u_Fill", static_cast<int>(fill->Fill));
        shader.Set("u_Fill_Amount", fill->Fill_Amount);
        shader.Set("u_Fill_Origin", fill->Fill_Origin);
        shader.Set("u_Fill_Clockwise", fill->Fill_Clockwise ? 1 : 0);
    }
    glBindTexture(GL_TEXTURE_2D, mode == 3 ? texture : 0);
    m_Quad.Draw();
}

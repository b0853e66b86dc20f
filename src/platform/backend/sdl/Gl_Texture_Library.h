#pragma once

#include "platform/backend/sdl/Gl_Render_Target.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Every texture the renderer samples, by name: sprites (a picture of the content when there is
// one, else drawn by Procedural_Icon), pictures named by materials and raw images, and the
// off-screen targets of render textures. Loaded on first use, kept until Clear.
class Gl_Texture_Library
{
public:
    struct Texture
    {
        unsigned Id = 0;
        int Width = 0;
        int Height = 0;
        // Rows stored bottom first (drawn targets) rather than top first (pictures).
        bool Bottom_Up = false;
    };

    Gl_Texture_Library() = default;
    ~Gl_Texture_Library();
    Gl_Texture_Library(const Gl_Texture_Library&) = delete;
    Gl_Texture_Library& operator=(const Gl_Texture_Library&) = delete;

    void Set_Content_Dir(std::string dir) { m_Content_Dir = std::move(dir); }

    // Never fails: a sprite without a picture is drawn.
    const Texture& Sprite(const std::string& name);
    // A picture of the content (textures/<name>.png or .jpg, or a path inside the content
    // folder); Id 0 when there is none.
    const Texture& Picture(const std::string& name);
    // The target of the render texture of that name, sized as it is; null when the name is
    // no render texture (any more: released ones are freed here too).
    Gl_Render_Target* Render_Target(const std::string& name);
    // A picture, a render target or a sprite, in that order.
    Texture Any(const std::string& name);
    const Texture& White();

    // Frees the targets of render textures that were released.
    void Collect_Released_Targets();

    // Item icons (Item_Icons): the sprites the interface asked for that are still their drawn
    // stand-ins, each once, oldest first; the caller draws them and hands them back.
    std::vector<std::string> Take_Wanted_Icons();
    // Whether the content has a picture for the sprite (which then wins over a drawn icon).
    bool Sprite_Has_Picture(const std::string& name);
    // The sprite shows this texture from now on; the library owns it.
    void Replace_Sprite(const std::string& name, const Texture& texture);
    void Clear();

private:
    // A larger file is no picture of the game's content.
    static constexpr size_t Max_Picture_Bytes = 64u << 20;

    Texture Upload(const uint8_t* rgba, int width, int height, bool mipmaps);
    bool Load_File(const std::string& path, Texture& out);
    bool Load_Sprite_File(const std::string& name, Texture& out);

    std::string m_Content_Dir;
    std::unordered_map<std::string, Texture> m_Sprites;
    std::unordered_set<std::string> m_Sprite_Files;
    std::vector<std::string> m_Wanted_Icons;
    std::unordered_map<std::string, Texture> m_Pictures;
    std::unordered_map<std::string, std::unique_ptr<Gl_Render_Target>> m_Targets;
    Texture m_White;
};

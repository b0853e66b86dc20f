/*
 * Turns names into GL textures and keeps them until Clear. Sprites come from image files or,
 * failing that, from a drawn icon; pictures come from files alone; render targets follow the
 * Render_Texture of the same name. Any tries these sources in turn. The sprite and picture maps
 * hold plain GL ids, so Clear and Replace_Sprite delete them by hand, which needs the GL context
 * to be current.
 */
#include "platform/backend/sdl/Gl_Texture_Library.h"

#include "platform/backend/Host.h"
#include "platform/backend/common/Procedural_Icon.h"
#include "platform/render/Item_Icons.h"
#include "platform/render/Render_Texture.h"

#include "platform/backend/sdl/Gl.h"
#include <stb_image.h>

#include <filesystem>
#include <limits>
#include <utility>

Gl_Texture_Library::~Gl_Texture_Library()
{
    Clear();
}

Gl_Texture_Library::Texture Gl_Texture_Library::Upload(const uint8_t* rgba, int width, int height,
                                                       bool mipmaps)
{
    Texture t;
    t.Width = width;
    t.Height = height;
    glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete, so the one-level case asks for plain GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool Gl_Texture_Library::Load_File(const std::string& path, Texture& out)
{
    std::string bytes, problem;
    // The decoder takes its length as an int, hence the upper limit on the size.
    if (path.empty() || !Host::Read_File(path, bytes, problem, Max_Picture_Bytes) || bytes.empty() ||
        bytes.size() > size_t(std::numeric_limits<int>::max()))
        return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds, which is the layout
    // Upload reads; `channels` only reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    out = Upload(pixels, w, h, true);
    stbi_image_free(pixels);
    return true;
}

// Whatever is found or drawn is cached, so the files are not tried again for a cached name, and a
// name joins m_Wanted_Icons only when its icon is first drawn.
const Gl_Texture_Library::Texture& Gl_Texture_Library::Sprite(const std::string& name)
{
    auto it = m_Sprites.find(name);
    if (it != m_Sprites.end())
        return it->second;
    Texture t;
    if (Load_Sprite_File(name, t))
        m_Sprite_Files.insert(name);
    else
    {
        // Drawn at a size that stays sharp on a large phone button.
        Icon_Image img = Procedural_Icon::Draw(name, 128);
        t = Upload(img.Rgba.data(), img.Width, img.Height, true);
        // An item drawn from its pieces replaces this stand-in once it is ready.
        if (const Item_Icons* icons = Item_Icons::Current(); icons && icons->Find(name))
            m_Wanted_Icons.push_back(name);
    }
    return m_Sprites.emplace(name, t).first->second;
}

bool Gl_Texture_Library::Load_Sprite_File(const std::string& name, Texture& out)
{
    namespace fs = std::filesystem;
    // The flag makes .png win over .jpg when both exist.
    bool loaded = false;
    if (!m_Content_Dir.empty() && !name.empty() && name.find("..") == std::string::npos)
        for (const char* ext : {".png", ".jpg"})
            if (!loaded)
                loaded = Load_File((fs::path(m_Content_Dir) / "sprites" / (name + ext)).string(), out);
    return loaded;
}

// Hands the list over and leaves it empty, so a caller sees each request once.
std::vector<std::string> Gl_Texture_Library::Take_Wanted_Icons()
{
    return std::exchange(m_Wanted_Icons, {});
}

// Tells whether the sprite comes from a file, without drawing an icon for it. m_Sprite_Files is
// checked first because file sprites are in m_Sprites too; a name found only there has a drawn or
// replaced image. A miss is not cached, so the next call looks for the files again.
bool Gl_Texture_Library::Sprite_Has_Picture(const std::string& name)
{
    if (m_Sprite_Files.count(name))
        return true;
    if (m_Sprites.count(name))
        return false;
    Texture t;
    if (!Load_Sprite_File(name, t))
        return false;
    m_Sprites.emplace(name, t);
    m_Sprite_Files.insert(name);
    return true;
}

// The library takes over the texture's id and deletes it later. The previous one is deleted first,
// unless it is the same id, which would destroy the texture being stored. Sprite_Has_Picture
// answers false for this name afterwards.
void Gl_Texture_Library::Replace_Sprite(const std::string& name, const Texture& texture)
{
    auto [it, added] = m_Sprites.try_emplace(name, texture);
    if (!added)
    {
        if (it->second.Id && it->second.Id != texture.Id)
            glDeleteTextures(1, &it->second.Id);
        it->second = texture;
    }
    m_Sprite_Files.erase(name);
}

const Gl_Texture_Library::Texture& Gl_Texture_Library::Picture(const std::string& name)
{
    auto it = m_Pictures.find(name);
    if (it != m_Pictures.end())
        return it->second;
    Texture t;
    namespace fs = std::filesystem;
    // Names stay inside the content folder.
    if (!m_Content_Dir.empty() && !name.empty() && name.find("..") == std::string::npos)
    {
        fs::path dir(m_Content_Dir);
        // "bark.jpg" is tried first as a path in the content folder; "bark" goes straight to
        // textures/bark.png, then textures/bark.jpg. If nothing loads, the blank entry is cached
        // too, and Any reads its zero Id as not found.
        bool loaded = fs::path(name).has_extension() && Load_File((dir / name).string(), t);
        for (const char* ext : {".png", ".jpg"})
            if (!loaded)
                loaded = Load_File((dir / "textures" / (name + ext)).string(), t);
    }
    return m_Pictures.emplace(name, t).first->second;
}

Gl_Render_Target* Gl_Texture_Library::Render_Target(const std::string& name)
{
    Render_Texture* rt = Render_Texture::Find(name);
    if (!rt)
    {
        m_Targets.erase(name);
        return nullptr;
    }
    auto& target = m_Targets[name];
    if (!target)
        target = std::make_unique<Gl_Render_Target>();
    // Runs on every request, so the target is checked against the Render_Texture's present size
    // and depth.
    if (!target->Ensure(rt->Width(), rt->Height(), rt->Depth_Bits(), 0))
        return nullptr;
    return target.get();
}

// Returns by value because the render target's entry is made on the spot. Targets are looked up
// afresh each time, so one created after an earlier miss is still found. Sprite comes last since
// it falls back to a drawn icon.
Gl_Texture_Library::Texture Gl_Texture_Library::Any(const std::string& name)
{
    const Texture& picture = Picture(name);
    if (picture.Id)
        return picture;
    if (Gl_Render_Target* target = Render_Target(name))
        return Texture{target->Texture(), target->Width(), target->Height(), true};
    return Sprite(name);
}

// Made on first use, and again after Clear has reset the id.
const Gl_Texture_Library::Texture& Gl_Texture_Library::White()
{
    if (!m_White.Id)
    {
        const uint8_t white[4] = {255, 255, 255, 255};
        m_White = Upload(white, 1, 1, false);
    }
    return m_White;
}

void Gl_Texture_Library::Collect_Released_Targets()
{
    // erase already returns the following entry, so the loop header does not advance.
    for (auto it = m_Targets.begin(); it != m_Targets.end();)
        it = Render_Texture::Find(it->first) ? std::next(it) : m_Targets.erase(it);
}

void Gl_Texture_Library::Clear()
{
    for (auto* map : {&m_Sprites, &m_Pictures})
    {
        for (auto& [name, t] : *map)
            if (t.Id)
                glDeleteTextures(1, &t.Id);
        map->clear();
    }
    m_Sprite_Files.clear();
    m_Wanted_Icons.clear();
    m_Targets.clear();
    if (m_White.Id)
        glDeleteTextures(1, &m_White.Id);
    m_White = {};
}

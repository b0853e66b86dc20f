/*
 * Keeps off-screen images in one process-wide map from name to owned texture. Creating, finding
 * and releasing go through that map, so a reference or pointer handed out lasts until its name is
 * released or created again. Writing a frame stores no pixels: it records a clip and index and
 * raises the version.
 */
#include "platform/render/Render_Texture.h"

#include <algorithm>
#include <map>
#include <memory>

namespace
{
std::map<std::string, std::unique_ptr<Render_Texture>>& Textures()
{
    static std::map<std::string, std::unique_ptr<Render_Texture>> s_Textures;
    return s_Textures;
}

int g_Last_Id = 0;
} // namespace

Render_Texture& Render_Texture::Create(int width, int height, int depth_bits)
{
    std::string name;
    // Skips names already taken: if "Render_Texture_1" was created by name, the first unnamed
    // texture becomes "Render_Texture_2".
    do
        name = "Render_Texture_" + std::to_string(++g_Last_Id);
    while (Textures().count(name));
    return Create(name, width, height, depth_bits);
}

Render_Texture& Render_Texture::Create(const std::string& name, int width, int height, int depth_bits)
{
    auto texture = std::make_unique<Render_Texture>();
    texture->m_Name = name;
    texture->m_Width = std::max(1, width);
    texture->m_Height = std::max(1, height);
    texture->m_Depth_Bits = std::max(0, depth_bits);
    Render_Texture& ref = *texture;
    // Assigning over an existing entry destroys the earlier texture.
    Textures()[name] = std::move(texture);
    return ref;
}

Render_Texture* Render_Texture::Find(const std::string& name)
{
    auto it = Textures().find(name);
    return it == Textures().end() ? nullptr : it->second.get();
}

void Render_Texture::Release(const std::string& name)
{
    Textures().erase(name);
}

size_t Render_Texture::Count()
{
    return Textures().size();
}

void Render_Texture::Set_Frame(const std::string& clip, int frame_index)
{
    m_Frame_Clip = clip;
    m_Frame_Index = frame_index;
    ++m_Version;
}

#pragma once

#include <cstdint>
#include <string>

// An off-screen image by name: the target of a camera or a video player, shown by raw image
// widgets that name it. The library owns every texture until it is released. Main thread only.
class Render_Texture
{
public:
    // A new texture with a fresh name ("Render_Texture_7").
    static Render_Texture& Create(int width, int height, int depth_bits = 16);
    // A texture of this name, replacing any earlier one.
    static Render_Texture& Create(const std::string& name, int width, int height, int depth_bits = 16);
    static Render_Texture* Find(const std::string& name);
    // Frees the texture; later lookups of the name find nothing.
    static void Release(const std::string& name);
    static size_t Count();

    const std::string& Name() const { return m_Name; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int Depth_Bits() const { return m_Depth_Bits; }

    // The frame a video player last wrote: the clip and its frame index. Version grows with
    // every write so the renderer knows when to upload.
    void Set_Frame(const std::string& clip, int frame_index);
    const std::string& Frame_Clip() const { return m_Frame_Clip; }
    int Frame_Index() const { return m_Frame_Index; }
    uint64_t Version() const { return m_Version; }

private:
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    int m_Depth_Bits = 0;
    std::string m_Frame_Clip;
    int m_Frame_Index = -1;
    uint64_t m_Version = 0;
};

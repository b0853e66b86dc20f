#pragma once

#include <cstdint>
#include <vector>

// An off-screen image to draw into: a colour texture with a depth buffer. With samples > 1
// the drawing goes to a multisampled buffer that Resolve() smooths into the texture.
class Gl_Render_Target
{
public:
    Gl_Render_Target() = default;
    ~Gl_Render_Target();
    Gl_Render_Target(const Gl_Render_Target&) = delete;
    Gl_Render_Target& operator=(const Gl_Render_Target&) = delete;

    // Recreates the buffers only when the size or format changed. False when the driver
    // refuses the combination (the caller may retry without multisampling).
    bool Ensure(int width, int height, int depth_bits, int samples);
    void Release();

    // Binds for drawing and sets the viewport to the whole target.
    void Bind() const;
    // Makes the texture hold what was drawn.
    void Resolve() const;
    // Copies the (resolved) texture into the bound draw framebuffer, scaled to its size.
    void Blit_To(unsigned framebuffer, int width, int height) const;
    // Copies the (resolved) picture into level 0 of a texture of the same size.
    void Copy_Into(unsigned texture) const;

    unsigned Texture() const { return m_Texture; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Valid() const { return m_Resolved_Fbo != 0; }

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_Depth_Bits = 0;
    int m_Samples = 0;
    unsigned m_Texture = 0;
    unsigned m_Resolved_Fbo = 0;
    unsigned m_Depth = 0;
    // Multisampled only.
    unsigned m_Msaa_Fbo = 0;
    unsigned m_Msaa_Colour = 0;
};

/*
 * Manages an off-screen framebuffer whose picture ends up in a texture. Ensure builds the buffers,
 * Bind directs drawing into them, and Resolve must follow the drawing before the texture is read
 * or copied, since multisampled drawing lands in a separate renderbuffer. The two copying methods
 * read from the resolved framebuffer, so without that step they would miss the new picture. These
 * methods change the framebuffer binding, so a caller that goes on drawing has to bind its own
 * target again.
 */
#include "platform/backend/sdl/Gl_Render_Target.h"

#include "platform/backend/sdl/Gl.h"

Gl_Render_Target::~Gl_Render_Target()
{
    Release();
}

void Gl_Render_Target::Release()
{
    if (m_Msaa_Fbo)
        glDeleteFramebuffers(1, &m_Msaa_Fbo);
    if (m_Msaa_Colour)
        glDeleteRenderbuffers(1, &m_Msaa_Colour);
    if (m_Resolved_Fbo)
        glDeleteFramebuffers(1, &m_Resolved_Fbo);
    if (m_Depth)
        glDeleteRenderbuffers(1, &m_Depth);
    if (m_Texture)
        glDeleteTextures(1, &m_Texture);
    // Zeroing m_Resolved_Fbo makes Valid() false, which forces the next Ensure to rebuild even for
    // the same size.
    m_Msaa_Fbo = m_Msaa_Colour = m_Resolved_Fbo = m_Depth = m_Texture = 0;
    m_Width = m_Height = 0;
}

bool Gl_Render_Target::Ensure(int width, int height, int depth_bits, int samples)
{
    // Sizes of zero or less become 1, and a sample count below 2 means no multisampling. The
    // clamping comes before the comparison, so asking for 1 sample matches a target built with 0.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    samples = samples < 2 ? 0 : samples;
    if (Valid() && width == m_Width && height == m_Height && depth_bits == m_Depth_Bits &&
        samples == m_Samples)
        return true;
    Release();
    m_Width = width;
    m_Height = height;
    m_Depth_Bits = depth_bits;
    m_Samples = samples;

    // A texture with a single level needs a filter without mipmaps; GL's default minifying filter
    // would leave it incomplete.
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // 24 bits or more come with a stencil buffer packed in, which needs the combined attachment
    // point. 1 to 23 bits give a 16-bit depth buffer, and 0 or less gives none.
    const GLenum depth_format = depth_bits >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    const GLenum depth_attach = depth_bits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;

    glGenFramebuffers(1, &m_Resolved_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Resolved_Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    // With multisampling the depth buffer belongs to the multisampled framebuffer instead, because
    // the resolved one just receives colour.
    if (depth_bits > 0 && samples == 0)
    {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depth_format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_attach, GL_RENDERBUFFER, m_Depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (ok && samples > 0)
    {
        glGenFramebuffers(1, &m_Msaa_Fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Msaa_Fbo);
        glGenRenderbuffers(1, &m_Msaa_Colour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Msaa_Colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Msaa_Colour);
        // Attachments of one framebuffer must agree in sample count, so depth uses the same
        // `samples` as colour.
        if (depth_bits > 0)
        {
            glGenRenderbuffers(1, &m_Depth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depth_format, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_attach, GL_RENDERBUFFER, m_Depth);
        }
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // A refused combination leaves nothing half built, so the caller can call Ensure again with
    // other values.
    if (!ok)
        Release();
    return ok;
}

void Gl_Render_Target::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Msaa_Fbo ? m_Msaa_Fbo : m_Resolved_Fbo);
    glViewport(0, 0, m_Width, m_Height);
}

void Gl_Render_Target::Resolve() const
{
    // Without multisampling the drawing went straight into the texture, so there is nothing to
    // copy and the binding stays as it was.
    if (!m_Msaa_Fbo)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Msaa_Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Resolved_Fbo);
    // Source and target rectangles are equal, as a multisampled blit requires.
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Gl_Render_Target::Blit_To(unsigned framebuffer, int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Resolved_Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // At equal size the pixels are copied exactly; otherwise linear filtering smooths the scaling.
    const bool same = width == m_Width && height == m_Height;
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Gl_Render_Target::Copy_Into(unsigned texture) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Resolved_Fbo);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The copy fills existing storage, so level 0 of `texture` must already be allocated at this
    // size or larger. The texture stays bound afterwards.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_Width, m_Height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

#pragma once

// The one GL header of the window: OpenGL 3.3 core through epoxy on a desktop, OpenGL ES 3.0
// (WebGL 2 in a browser) where the system's own ES 3 header is the API. The renderers use
// only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define STOMP_GL_ES 1
#else
#include <epoxy/gl.h>
#endif

namespace Gl
{
// The first lines of every shader: its language version for the context in use, and for ES
// the precision the desktop language has by default.
#ifdef STOMP_GL_ES
inline constexpr const char* Shader_Header =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* Shader_Header = "#version 330 core\n";
#endif

// ES names the float form only; desktop 3.3 has the double one everywhere.
inline void Clear_Depth(float depth)
{
#ifdef STOMP_GL_ES
    glClearDepthf(depth);
#else
    glClearDepth(depth);
#endif
}
} // namespace Gl

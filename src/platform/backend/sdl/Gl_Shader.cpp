/*
 * Builds a GLSL program from vertex and fragment source and passes values to its uniforms. Build
 * puts the version line and the defines before each source, compiles both, links them, and takes
 * over the result only once the link has succeeded. The setters resolve names through a cache of
 * locations that belongs to the current program, so it is emptied whenever the program changes.
 */
#include "platform/backend/sdl/Gl_Shader.h"

#include "platform/backend/sdl/Gl.h"

#include <sstream>
#include <vector>

namespace
{
// The driver's message for a shader or program that failed; `status` is its compile or link flag.
template <class Get_Iv, class Get_Log>
bool Check(GLuint object, GLenum status, Get_Iv get_iv, Get_Log get_log, const std::string& what,
           std::string& error)
{
    GLint ok = 0;
    get_iv(object, status, &ok);
    if (ok)
        return true;
    GLint length = 0;
    get_iv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a length of 0;
    // the error is then just the stage's name and a colon.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    get_log(object, length, nullptr, log.data());
    error = what + ": " + log.data();
    return false;
}

// The source behind the context's version line, with "#define NAME 1" for each name in
// `defines` (the version line must come first).
std::string With_Header(const char* source, const std::string& defines)
{
    std::string text = Gl::Shader_Header;
    // Names split on whitespace: "GOLD TEXTURED" adds two #define lines, an empty string none.
    std::istringstream names(defines);
    for (std::string name; names >> name;)
        text += "#define " + name + " 1\n";
    return text + source;
}

GLuint Compile(GLenum kind, const std::string& text, std::string& error)
{
    GLuint s = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    if (!Check(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
               kind == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader", error))
    {
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Gl_Shader::~Gl_Shader()
{
    Release();
}

void Gl_Shader::Release()
{
    if (m_Program)
        glDeleteProgram(m_Program);
    m_Program = 0;
    m_Uniforms.clear();
}

bool Gl_Shader::Build(const char* vertex_source, const char* fragment_source, std::string& error,
                      const std::string& defines)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, With_Header(vertex_source, defines), error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, With_Header(fragment_source, defines), error);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Every mesh shader reads the same vertex layout.
    glBindAttribLocation(p, 0, "a_Position");
    glBindAttribLocation(p, 1, "a_Normal");
    glBindAttribLocation(p, 2, "a_Uv");
    // Attribute locations take effect at link time, so they have to be bound before this.
    glLinkProgram(p);
    // Attached shaders are only marked here; they go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Check(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader link", error))
    {
        glDeleteProgram(p);
        return false;
    }
    // The old program is dropped only now, so a failed Build leaves the previous one usable.
    if (m_Program)
        glDeleteProgram(m_Program);
    m_Program = p;
    m_Uniforms.clear();
    return true;
}

void Gl_Shader::Use() const
{
    glUseProgram(m_Program);
}

// A name the program lacks gives -1, which is cached as well; glUniform calls silently ignore that
// location.
int Gl_Shader::Uniform(const char* name)
{
    auto it = m_Uniforms.find(name);
    if (it != m_Uniforms.end())
        return it->second;
    int location = glGetUniformLocation(m_Program, name);
    m_Uniforms.emplace(name, location);
    return location;
}

// The glUniform calls write to the program in use, while the location comes from m_Program, so
// Use() must come before any setter.
void Gl_Shader::Set(const char* name, float v)
{
    glUniform1f(Uniform(name), v);
}
void Gl_Shader::Set(const char* name, int v)
{
    glUniform1i(Uniform(name), v);
}
void Gl_Shader::Set(const char* name, float x, float y)
{
    glUniform2f(Uniform(name), x, y);
}
void Gl_Shader::Set(const char* name, float x, float y, float z)
{
    glUniform3f(Uniform(name), x, y, z);
}
void Gl_Shader::Set(const char* name, float x, float y, float z, float w)
{
    glUniform4f(Uniform(name), x, y, z, w);
}
void Gl_Shader::Set_Matrix(const char* name, const float* m)
{
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m);
}

#pragma once

#include <string>
#include <unordered_map>

// One linked GLSL program (3.30 core on a desktop, ES 3.00 on the web); uniforms are looked up once by name.
//
// One source can make several programs: `defines` ("GOLD TEXTURED") become #define lines
// after the version line. Software rasterisers run both sides of a branch for every pixel,
// so a look's variant is its own program rather than a uniform tested per pixel.
class Gl_Shader
{
public:
    Gl_Shader() = default;
    ~Gl_Shader();
    Gl_Shader(const Gl_Shader&) = delete;
    Gl_Shader& operator=(const Gl_Shader&) = delete;

    bool Build(const char* vertex_source, const char* fragment_source, std::string& error,
               const std::string& defines = "");
    void Use() const;
    int Uniform(const char* name);
    void Release();
    bool Valid() const { return m_Program != 0; }

    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, float x, float y);
    void Set(const char* name, float x, float y, float z);
    void Set(const char* name, float x, float y, float z, float w);
    void Set_Matrix(const char* name, const float* column_major_4x4);

private:
    unsigned m_Program = 0;
    std::unordered_map<std::string, int> m_Uniforms;
};

#pragma once

struct Mesh_Data;

// A mesh on the GPU: one vertex array with the Mesh_Data layout (position, normal, uv at
// attributes 0, 1, 2) and 32-bit indices.
class Gl_Mesh
{
public:
    Gl_Mesh() = default;
    ~Gl_Mesh();
    Gl_Mesh(const Gl_Mesh&) = delete;
    Gl_Mesh& operator=(const Gl_Mesh&) = delete;

    void Upload(const Mesh_Data& data);
    void Draw() const;
    // Draws `instances` copies; per-copy attributes start at `first_instance` of the instance
    // buffer bound to GL_ARRAY_BUFFER (model matrix at 3..6, normal matrix at 7..9).
    void Draw_Instanced(int instances, int first_instance, unsigned instance_buffer);
    void Release();
    bool Valid() const { return m_Vao != 0; }

private:
    unsigned m_Vao = 0;
    unsigned m_Vbo = 0;
    unsigned m_Ebo = 0;
    int m_Count = 0;
    bool m_Instanced = false; // the per-copy attributes are switched on in the vertex array
};

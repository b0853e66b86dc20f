#include "platform/backend/sdl/Gl_Mesh.h"

#include "platform/backend/common/Mesh_Data.h"

#include <epoxy/gl.h>

#include <cstddef>

Gl_Mesh::~Gl_Mesh()
{
    Release();
}

void Gl_Mesh::Release()
{
    if (m_Ebo)
        glDeleteBuffers(1, &m_Ebo);
    if (m_Vbo)
        glDeleteBuffers(1, &m_Vbo);
    if (m_Vao)
        glDeleteVertexArrays(1, &m_Vao);
    m_Vao = m_Vbo = m_Ebo = 0;
    m_Count = 0;
}

void Gl_Mesh::Upload(const Mesh_Data& data)
{
    if (!m_Vao)
    {
        glGenVertexArrays(1, &m_Vao);
        glGenBuffers(1, &m_Vbo);
        glGenBuffers(1, &m_Ebo);
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(Mesh_Data::Vertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint32_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Mesh_Data::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh_Data::Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh_Data::Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh_Data::Vertex, u)));
    glBindVertexArray(0);
    m_Count = static_cast<int>(data.Indices.size());
}

void Gl_Mesh::Draw() const
{
    if (!m_Vao || m_Count == 0)
        return;
    glBindVertexArray(m_Vao);
    glDrawElements(GL_TRIANGLES, m_Count, GL_UNSIGNED_INT, nullptr);
}

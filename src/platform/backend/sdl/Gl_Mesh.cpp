/*
 * Keeps one mesh in GPU buffers and draws it singly or as many copies in one call. Upload fills
 * the vertex and index buffers and records their layout in a vertex array; the draw methods bind
 * that array and add nothing but the per-copy attributes. Until an upload has supplied indices,
 * both draw methods return without touching GL. Deleting acts on the current GL context, so an
 * uploaded mesh must be released or destroyed while its context is still there.
 */
#include "platform/backend/sdl/Gl_Mesh.h"

#include "platform/backend/common/Mesh_Data.h"

#include "platform/backend/sdl/Gl.h"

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
    // The zeroed ids make Valid() false and tell the next Upload to create fresh objects.
    m_Vao = m_Vbo = m_Ebo = 0;
    m_Count = 0;
    // A new vertex array starts with its attributes off, so Draw_Instanced must switch on 3 to 9
    // again.
    m_Instanced = false;
}

void Gl_Mesh::Upload(const Mesh_Data& data)
{
    // A repeated upload keeps the same GL objects and replaces their contents, so the per-copy
    // attributes already switched on stay valid.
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
    // The index buffer binding is stored in the bound vertex array, so the array has to be bound
    // before this and unbound first at the end.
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

void Gl_Mesh::Draw_Instanced(int instances, int first_instance, unsigned instance_buffer)
{
    if (!m_Vao || m_Count == 0 || instances <= 0)
        return;
    glBindVertexArray(m_Vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer must be bound before the pointers below are set.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    // A copy: a 4 × 4 model matrix and a 3 × 3 normal matrix, columns in order.
    constexpr GLsizei stride = 25 * sizeof(float);
    // The first copy is chosen by shifting the pointers on each call. With 100 bytes a copy,
    // first_instance 4 gives base 400, and the normal matrix starts 16 floats later, at 464.
    const size_t base = static_cast<size_t>(first_instance) * stride;
    if (!m_Instanced)
        for (GLuint a = 3; a < 10; ++a)
        {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    m_Instanced = true;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, m_Count, GL_UNSIGNED_INT, nullptr, instances);
}

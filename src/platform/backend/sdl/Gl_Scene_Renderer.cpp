#include "platform/backend/sdl/Gl_Scene_Renderer.h"

#include "platform/backend/common/Primitive_Mesh.h"
#include "platform/backend/sdl/Gl_Texture_Library.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

// Index
//   [SECTION] Shaders
//   [SECTION] Set-up
//   [SECTION] Frame
//   [SECTION] Sky
//   [SECTION] Meshes
//   [SECTION] Shadows and particles

namespace
{
//-----------------------------------------------------------------------------
// [SECTION] Shaders
//-----------------------------------------------------------------------------

const char* Mesh_Vertex = R"(#version 330 core
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_View_Projection;
uniform mat3 u_Normal_Matrix;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
void main()
{
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = u_Normal_Matrix * a_Normal;
    v_Uv = a_Uv;
    gl_Position = u_View_Projection * world;
}
)";

const char* Mesh_Fragment = R"(#version 330 core
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
out vec4 o_Colour;
uniform vec4 u_Colour;
uniform vec3 u_Emission;
uniform int u_Gold;
uniform int u_Textured;
uniform sampler2D u_Texture;
uniform vec3 u_Light_Direction; // the way the light travels
uniform vec3 u_Light_Colour;
uniform vec3 u_Ambient_Top;
uniform vec3 u_Ambient_Bottom;
uniform vec3 u_Camera;
uniform vec3 u_Fog_Colour;
uniform float u_Fog_Start;
uniform float u_Fog_End;
uniform float u_Time;
void main()
{
    vec3 n = normalize(v_Normal);
    vec3 l = -u_Light_Direction;
    vec3 v = normalize(u_Camera - v_World);
    vec3 h = normalize(l + v);
    vec3 base = u_Colour.rgb;
    if (u_Textured == 1)
        base *= texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y)).rgb;
    // Half-Lambert keeps the shaded sides readable, as a casual game wants.
    float diffuse = max(dot(n, l), 0.0) * 0.8 + 0.2 * (dot(n, l) * 0.5 + 0.5);
    vec3 ambient = mix(u_Ambient_Bottom, u_Ambient_Top, n.y * 0.5 + 0.5);
    vec3 colour;
    if (u_Gold == 1)
    {
        // Metal: little diffuse, a reflected sky, a hard highlight and a band that sweeps over.
        vec3 r = reflect(-v, n);
        vec3 env = mix(base * 0.35, vec3(1.0, 0.95, 0.8), smoothstep(-0.2, 0.9, r.y));
        float highlight = pow(max(dot(n, h), 0.0), 60.0) * 1.6;
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        float band = smoothstep(0.82, 1.0, sin(dot(v_World, vec3(0.35, 0.9, 0.25)) * 1.7 - u_Time * 4.0));
        colour = base * (0.25 * ambient + 0.55 * diffuse * u_Light_Colour) + env * base * 0.55
               + vec3(1.0, 0.93, 0.7) * (highlight + band * 0.45 + fresnel * 0.35);
    }
    else
    {
        float highlight = pow(max(dot(n, h), 0.0), 32.0) * 0.12;
        colour = base * (ambient + diffuse * u_Light_Colour) + highlight * u_Light_Colour;
    }
    colour += u_Emission;
    float fog = clamp((length(v_World - u_Camera) - u_Fog_Start) / max(u_Fog_End - u_Fog_Start, 0.001), 0.0, 1.0);
    colour = mix(colour, u_Fog_Colour, fog * fog);
    o_Colour = vec4(colour, u_Colour.a);
}
)";

const char* Sky_Vertex = R"(#version 330 core
out vec2 v_Ndc;
void main()
{
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* Sky_Fragment = R"(#version 330 core
in vec2 v_Ndc;
out vec4 o_Colour;
uniform mat4 u_Inverse_View_Projection;
uniform vec3 u_Top;
uniform vec3 u_Bottom;
void main()
{
    vec4 near = u_Inverse_View_Projection * vec4(v_Ndc, -1.0, 1.0);
    vec4 far = u_Inverse_View_Projection * vec4(v_Ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    // The bottom colour sits at the horizon, where the fog meets it; the top at the zenith.
    float t = smoothstep(-0.02, 0.75, dir.y);
    vec3 colour = mix(u_Bottom, u_Top, pow(t, 0.8));
    if (dir.y < 0.0)
        colour = mix(u_Bottom, u_Bottom * 0.9, smoothstep(0.0, -0.4, dir.y));
    o_Colour = vec4(colour, 1.0);
}
)";

const char* Shadow_Vertex = R"(#version 330 core
in vec3 a_Position;
uniform mat4 u_View_Projection;
uniform vec3 u_Centre;
uniform vec2 u_Radius;
out vec2 v_Local;
void main()
{
    v_Local = a_Position.xy * 2.0;
    vec3 world = u_Centre + vec3(a_Position.x * 2.0 * u_Radius.x, 0.02, a_Position.y * 2.0 * u_Radius.y);
    gl_Position = u_View_Projection * vec4(world, 1.0);
}
)";

const char* Shadow_Fragment = R"(#version 330 core
in vec2 v_Local;
out vec4 o_Colour;
uniform float u_Strength;
void main()
{
    float r = length(v_Local);
    float a = u_Strength * 0.42 * (1.0 - smoothstep(0.25, 1.0, r));
    if (a <= 0.003)
        discard;
    o_Colour = vec4(0.05, 0.05, 0.1, a);
}
)";

const char* Particle_Vertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Corner;
layout(location = 2) in vec4 a_Colour;
uniform mat4 u_View_Projection;
out vec2 v_Corner;
out vec4 v_Colour;
void main()
{
    v_Corner = a_Corner;
    v_Colour = a_Colour;
    gl_Position = u_View_Projection * vec4(a_Position, 1.0);
}
)";

const char* Particle_Fragment = R"(#version 330 core
in vec2 v_Corner;
in vec4 v_Colour;
out vec4 o_Colour;
void main()
{
    float r = length(v_Corner);
    // A soft disc with a bright core.
    float a = 1.0 - smoothstep(0.55, 1.0, r);
    vec3 colour = mix(v_Colour.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.35, r)) * 0.5);
    if (a * v_Colour.a <= 0.003)
        discard;
    o_Colour = vec4(colour, a * v_Colour.a);
}
)";

glm::vec3 Rgb(Colour c)
{
    return {c.r, c.g, c.b};
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Set-up
//-----------------------------------------------------------------------------

bool Gl_Scene_Renderer::Open(Gl_Texture_Library& textures, std::string& error)
{
    m_Textures = &textures;
    if (!m_Mesh_Shader.Build(Mesh_Vertex, Mesh_Fragment, error) ||
        !m_Sky_Shader.Build(Sky_Vertex, Sky_Fragment, error) ||
        !m_Shadow_Shader.Build(Shadow_Vertex, Shadow_Fragment, error) ||
        !m_Particle_Shader.Build(Particle_Vertex, Particle_Fragment, error))
        return false;
    Mesh_Data quad;
    Primitive_Mesh::Quad(quad);
    m_Quad.Upload(quad);

    glGenVertexArrays(1, &m_Empty_Vao);
    glGenVertexArrays(1, &m_Particle_Vao);
    glGenBuffers(1, &m_Particle_Vbo);
    glBindVertexArray(m_Particle_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Particle_Vbo);
    // Position (3), corner (2), colour (4), at the shader's locations 0, 1, 2.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void Gl_Scene_Renderer::Close()
{
    m_Meshes.clear();
    m_Quad.Release();
    for (Gl_Shader* s : {&m_Mesh_Shader, &m_Sky_Shader, &m_Shadow_Shader, &m_Particle_Shader})
        s->Release();
    if (m_Particle_Vbo)
        glDeleteBuffers(1, &m_Particle_Vbo);
    if (m_Particle_Vao)
        glDeleteVertexArrays(1, &m_Particle_Vao);
    if (m_Empty_Vao)
        glDeleteVertexArrays(1, &m_Empty_Vao);
    m_Particle_Vbo = m_Particle_Vao = m_Empty_Vao = 0;
}

Gl_Mesh& Gl_Scene_Renderer::Mesh(const std::string& name)
{
    auto it = m_Meshes.find(name);
    if (it != m_Meshes.end())
        return *it->second;
    Mesh_Data data;
    // A mesh the content does not have stands in as a box, so the object is still seen.
    if (!Primitive_Mesh::Build(name, data))
        Primitive_Mesh::Box(data);
    auto mesh = std::make_unique<Gl_Mesh>();
    mesh->Upload(data);
    return *m_Meshes.emplace(name, std::move(mesh)).first->second;
}

//-----------------------------------------------------------------------------
// [SECTION] Frame
//-----------------------------------------------------------------------------

void Gl_Scene_Renderer::Draw(const Scene_Draw_List& list, int width, int height, float seconds)
{
    const auto& view = list.Camera_View;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    if (view.Clear_Solid)
    {
        glClearColor(view.Clear_Colour.r, view.Clear_Colour.g, view.Clear_Colour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else
    {
        glClear(GL_DEPTH_BUFFER_BIT);
        Draw_Sky(view);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    Draw_Meshes(list, false, seconds);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    Draw_Shadows(list);
    Draw_Meshes(list, true, seconds);
    Draw_Particles(list);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Gl_Scene_Renderer::Draw_Sky_Only(Colour top, Colour bottom, int width, int height)
{
    Scene_Draw_List::View view;
    view.Sky_Top = top;
    view.Sky_Bottom = bottom;
    view.Projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(width) / std::max(1, height), 0.3f, 100.0f);
    glViewport(0, 0, width, height);
    glClear(GL_DEPTH_BUFFER_BIT);
    Draw_Sky(view);
}

//-----------------------------------------------------------------------------
// [SECTION] Sky
//-----------------------------------------------------------------------------

void Gl_Scene_Renderer::Draw_Sky(const Scene_Draw_List::View& view)
{
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    m_Sky_Shader.Use();
    glm::mat4 inverse = glm::inverse(view.Projection * view.View_Matrix);
    m_Sky_Shader.Set_Matrix("u_Inverse_View_Projection", glm::value_ptr(inverse));
    m_Sky_Shader.Set("u_Top", view.Sky_Top.r, view.Sky_Top.g, view.Sky_Top.b);
    m_Sky_Shader.Set("u_Bottom", view.Sky_Bottom.r, view.Sky_Bottom.g, view.Sky_Bottom.b);
    glBindVertexArray(m_Empty_Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

//-----------------------------------------------------------------------------
// [SECTION] Meshes
//-----------------------------------------------------------------------------

void Gl_Scene_Renderer::Draw_Meshes(const Scene_Draw_List& list, bool transparent, float seconds)
{
    const auto& view = list.Camera_View;
    std::vector<const Scene_Draw_List::Mesh_Item*> items;
    for (const auto& m : list.Meshes)
        if (m.Transparent == transparent)
            items.push_back(&m);
    if (items.empty())
        return;
    if (transparent)
        std::stable_sort(items.begin(), items.end(),
                         [](auto* a, auto* b) { return a->Camera_Distance > b->Camera_Distance; });

    Gl_Shader& s = m_Mesh_Shader;
    s.Use();
    const glm::mat4 view_projection = view.Projection * view.View_Matrix;
    s.Set_Matrix("u_View_Projection", glm::value_ptr(view_projection));
    s.Set("u_Light_Direction", view.Light_Direction.x, view.Light_Direction.y, view.Light_Direction.z);
    s.Set("u_Light_Colour", view.Light_Colour.x, view.Light_Colour.y, view.Light_Colour.z);
    // The ambient tinted by the sky above, and a dimmer, warmer bounce from the ground below.
    const glm::vec3 top = glm::mix(view.Ambient, Rgb(view.Sky_Top), 0.3f) * 1.1f;
    const glm::vec3 bottom = glm::mix(view.Ambient, glm::vec3(0.8f, 0.72f, 0.6f), 0.3f) * 0.7f;
    s.Set("u_Ambient_Top", top.x, top.y, top.z);
    s.Set("u_Ambient_Bottom", bottom.x, bottom.y, bottom.z);
    s.Set("u_Camera", view.Position.x, view.Position.y, view.Position.z);
    s.Set("u_Fog_Colour", view.Sky_Bottom.r, view.Sky_Bottom.g, view.Sky_Bottom.b);
    const float fog_end = std::min(view.Far_Clip * 0.95f, 220.0f);
    s.Set("u_Fog_Start", std::min(60.0f, fog_end * 0.4f));
    s.Set("u_Fog_End", fog_end);
    s.Set("u_Time", seconds);
    s.Set("u_Texture", 0);
    glActiveTexture(GL_TEXTURE0);

    for (const auto* m : items)
    {
        const glm::mat3 linear(m->Model);
        const float det = glm::determinant(linear);
        glm::mat3 normal_matrix = std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
        s.Set_Matrix("u_Model", glm::value_ptr(m->Model));
        s.Set_Matrix3("u_Normal_Matrix", glm::value_ptr(normal_matrix));
        s.Set("u_Colour", m->Base_Colour.r, m->Base_Colour.g, m->Base_Colour.b, m->Base_Colour.a);
        s.Set("u_Emission", m->Emission.r, m->Emission.g, m->Emission.b);
        s.Set("u_Gold", m->Gold ? 1 : 0);
        unsigned texture = m->Texture.empty() ? 0 : m_Textures->Picture(m->Texture).Id;
        s.Set("u_Textured", texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Engine space is mirrored into GL's, so outward faces wind clockwise; a mirrored
        // object mirrors them back.
        glFrontFace(det < 0.0f ? GL_CCW : GL_CW);
        Mesh(m->Mesh).Draw();
    }
    glFrontFace(GL_CCW);
}

//-----------------------------------------------------------------------------
// [SECTION] Shadows and particles
//-----------------------------------------------------------------------------

void Gl_Scene_Renderer::Draw_Shadows(const Scene_Draw_List& list)
{
    if (list.Shadows.empty())
        return;
    const auto& view = list.Camera_View;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    m_Shadow_Shader.Use();
    const glm::mat4 view_projection = view.Projection * view.View_Matrix;
    m_Shadow_Shader.Set_Matrix("u_View_Projection", glm::value_ptr(view_projection));
    for (const auto& s : list.Shadows)
    {
        m_Shadow_Shader.Set("u_Centre", s.Centre.x, s.Centre.y, s.Centre.z);
        m_Shadow_Shader.Set("u_Radius", s.Radius_X, s.Radius_Z);
        m_Shadow_Shader.Set("u_Strength", s.Strength);
        m_Quad.Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void Gl_Scene_Renderer::Draw_Particles(const Scene_Draw_List& list)
{
    if (list.Particles.empty())
        return;
    const auto& view = list.Camera_View;
    // The camera's right and up in world space: rows of the view's rotation.
    const glm::mat4& v = view.View_Matrix;
    const glm::vec3 right(v[0][0], v[1][0], v[2][0]), up(v[0][1], v[1][1], v[2][1]);
    std::vector<float> data;
    data.reserve(list.Particles.size() * 6 * 9);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& p : list.Particles)
        for (const auto& c : corners)
        {
            glm::vec3 pos = p.Position + (right * c[0] + up * c[1]) * (p.Size * 0.5f);
            data.insert(data.end(),
                        {pos.x, pos.y, pos.z, c[0], c[1], p.Tint.r, p.Tint.g, p.Tint.b, p.Tint.a});
        }
    glDisable(GL_CULL_FACE);
    m_Particle_Shader.Use();
    const glm::mat4 view_projection = view.Projection * view.View_Matrix;
    m_Particle_Shader.Set_Matrix("u_View_Projection", glm::value_ptr(view_projection));
    glBindVertexArray(m_Particle_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Particle_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 9));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

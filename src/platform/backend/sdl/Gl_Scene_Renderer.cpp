/*
 * Draws a prepared Scene_Draw_List into the framebuffer that is bound. Opaque meshes go first,
 * near to far, then the sky where nothing was drawn, then ground shadows, transparent meshes and
 * particles, blended without writing depth. Both mesh passes put their copies' matrices into one
 * shared buffer and draw through Gl_Mesh, which finds each copy by its index, so the order of
 * filling must match the order of drawing. Meshes are uploaded on first use and kept, by name or
 * by batch id. Open must succeed before drawing, and Close needs the GL context still current.
 */
#include "platform/backend/sdl/Gl_Scene_Renderer.h"

#include "platform/backend/common/Primitive_Mesh.h"
#include "platform/backend/sdl/Gl_Texture_Library.h"

#include "platform/backend/sdl/Gl.h"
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

// Every mesh draws instanced: each copy brings its model and normal matrices.
//
// Plain looks are lit at the vertices: the props are low-poly with flat faces, where light
// worked out per pixel comes out the same, and per-pixel work is what a phone's (or a
// software renderer's) fill rate pays for. Gold keeps its per-pixel sheen. Fog stays per
// pixel: long ground strips would fog wrongly between far-apart vertices.
const char* Mesh_Vertex = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
layout(location = 3) in mat4 i_Model;
layout(location = 7) in mat3 i_Normal_Matrix;
uniform mat4 u_View_Projection;
uniform vec3 u_Camera;
out vec3 v_To_Camera;
#ifdef TEXTURED
out vec2 v_Uv;
#endif
#ifdef GOLD
out vec3 v_World;
out vec3 v_Normal;
#else
uniform vec3 u_Light_Direction; // the way the light travels
uniform vec3 u_Light_Colour;
uniform vec3 u_Ambient_Top;
uniform vec3 u_Ambient_Bottom;
out vec3 v_Light;      // what multiplies the surface colour
out float v_Highlight; // how much of the light's colour adds to it
#endif
void main()
{
    vec4 world = i_Model * vec4(a_Position, 1.0);
    v_To_Camera = u_Camera - world.xyz;
#ifdef TEXTURED
    v_Uv = a_Uv;
#endif
    gl_Position = u_View_Projection * world;
#ifdef GOLD
    v_World = world.xyz;
    v_Normal = i_Normal_Matrix * a_Normal;
#else
    vec3 n = normalize(i_Normal_Matrix * a_Normal);
    vec3 l = -u_Light_Direction;
    vec3 h = normalize(l + normalize(v_To_Camera));
    // Half-Lambert keeps the shaded sides readable, as a casual game wants.
    float diffuse = max(dot(n, l), 0.0) * 0.8 + 0.2 * (dot(n, l) * 0.5 + 0.5);
    v_Light = mix(u_Ambient_Bottom, u_Ambient_Top, n.y * 0.5 + 0.5) + diffuse * u_Light_Colour;
    v_Highlight = pow(max(dot(n, h), 0.0), 32.0) * 0.12;
#endif
}
)";

// Variants: TEXTURED multiplies in the material's picture, GOLD shades as metal.
const char* Mesh_Fragment = R"(
in vec3 v_To_Camera;
#ifdef TEXTURED
in vec2 v_Uv;
uniform sampler2D u_Texture;
#endif
uniform vec3 u_Light_Colour;
#ifdef GOLD
in vec3 v_World;
in vec3 v_Normal;
uniform vec3 u_Light_Direction;
uniform vec3 u_Ambient_Top;
uniform vec3 u_Ambient_Bottom;
uniform float u_Time;
#else
in vec3 v_Light;
in float v_Highlight;
#endif
out vec4 o_Colour;
uniform vec4 u_Colour;
uniform vec3 u_Emission;
uniform vec3 u_Fog_Colour;
uniform float u_Fog_Start;
uniform float u_Fog_End;
void main()
{
    vec3 base = u_Colour.rgb;
#ifdef TEXTURED
    base *= texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y)).rgb;
#endif
    vec3 to_camera = v_To_Camera;
#ifdef GOLD
    // Metal: little diffuse, a reflected sky, a hard highlight and a band that sweeps over.
    vec3 n = normalize(v_Normal);
    vec3 l = -u_Light_Direction;
    vec3 v = normalize(to_camera);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0) * 0.8 + 0.2 * (dot(n, l) * 0.5 + 0.5);
    vec3 ambient = mix(u_Ambient_Bottom, u_Ambient_Top, n.y * 0.5 + 0.5);
    vec3 r = reflect(-v, n);
    vec3 env = mix(base * 0.35, vec3(1.0, 0.95, 0.8), smoothstep(-0.2, 0.9, r.y));
    float highlight = pow(max(dot(n, h), 0.0), 60.0) * 1.6;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    float band = smoothstep(0.82, 1.0, sin(dot(v_World, vec3(0.35, 0.9, 0.25)) * 1.7 - u_Time * 4.0));
    vec3 colour = base * (0.25 * ambient + 0.55 * diffuse * u_Light_Colour) + env * base * 0.55
                + vec3(1.0, 0.93, 0.7) * (highlight + band * 0.45 + fresnel * 0.35);
#else
    vec3 colour = base * v_Light + v_Highlight * u_Light_Colour;
#endif
    colour += u_Emission;
    float fog = clamp((length(to_camera) - u_Fog_Start) / max(u_Fog_End - u_Fog_Start, 0.001), 0.0, 1.0);
    colour = mix(colour, u_Fog_Colour, fog * fog);
    o_Colour = vec4(colour, u_Colour.a);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// which enclose the whole screen. Subtracting the near point from the far point cancels the
// camera's position and leaves just the view direction. Writing z equal to w puts the depth at
// exactly 1.0, the cleared value, so the sky passes a less-or-equal test only where nothing nearer
// was drawn.
const char* Sky_Vertex = R"(
out vec3 v_Direction;
uniform mat4 u_Inverse_View_Projection;
void main()
{
    // One triangle that covers the screen, on the far plane. The view ray is worked out at the
    // corners: across the screen it changes linearly, so the fragments only normalise it.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 near = u_Inverse_View_Projection * vec4(p, -1.0, 1.0);
    vec4 far = u_Inverse_View_Projection * vec4(p, 1.0, 1.0);
    v_Direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The top colour is already reached in full at dir.y 0.75, about 49 degrees above the horizon, and
// stays so up to the zenith.
const char* Sky_Fragment = R"(
in vec3 v_Direction;
out vec4 o_Colour;
uniform vec3 u_Top;
uniform vec3 u_Bottom;
void main()
{
    vec3 dir = normalize(v_Direction);
    // The bottom colour sits at the horizon, where the fog meets it; the top at the zenith.
    float t = smoothstep(-0.02, 0.75, dir.y);
    vec3 colour = mix(u_Bottom, u_Top, pow(t, 0.8));
    if (dir.y < 0.0)
        colour = mix(u_Bottom, u_Bottom * 0.9, smoothstep(0.0, -0.4, dir.y));
    o_Colour = vec4(colour, 1.0);
}
)";

// All blobs of a frame in one draw: a quad per blob, made from the vertex number.
const char* Shadow_Vertex = R"(
layout(location = 0) in vec4 i_Blob; // centre x, centre z, radius x, radius z
layout(location = 1) in vec2 i_Ground; // height, strength
uniform mat4 u_View_Projection;
out vec2 v_Local;
out float v_Strength;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    v_Local = corner;
    v_Strength = i_Ground.y;
    vec3 world = vec3(i_Blob.x + corner.x * i_Blob.z, i_Ground.x + 0.02, i_Blob.y + corner.y * i_Blob.w);
    gl_Position = u_View_Projection * vec4(world, 1.0);
}
)";

// The blob is darkest out to a quarter of its radius, with alpha 0.42 times its strength, and
// fades to nothing at the rim. Halfway through the fade, at r 0.625, a blob of strength 1 has
// alpha 0.21. The quad's corners lie beyond r 1 and are discarded, which leaves an ellipse.
const char* Shadow_Fragment = R"(
in vec2 v_Local;
in float v_Strength;
out vec4 o_Colour;
void main()
{
    float r = length(v_Local);
    float a = v_Strength * 0.42 * (1.0 - smoothstep(0.25, 1.0, r));
    if (a <= 0.003)
        discard;
    o_Colour = vec4(0.05, 0.05, 0.1, a);
}
)";

// Draw_Particles has already moved each position out to its corner in world space, so this only
// projects it. The corner is passed on so that the fragment shader can measure its distance from
// the centre.
const char* Particle_Vertex = R"(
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

// Opacity is full out to r 0.55 and gone at r 1, which cuts a disc out of the quad. The colour is
// mixed half with white at the centre, and that share fades out by r 0.35.
const char* Particle_Fragment = R"(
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
    // Shaders are built before the buffers and vertex arrays, so a failed build returns false with
    // none of those made.
    m_Textures = &textures;
    for (int variant = 0; variant < Mesh_Variants; ++variant)
    {
        // The variant number is a set of bits, and Set_Look picks a shader with the same bits.
        // With both set, the defines read "GOLD TEXTURED".
        std::string defines = (variant & Variant_Gold) ? "GOLD" : "";
        if (variant & Variant_Textured)
            defines += " TEXTURED";
        if (!m_Mesh_Shaders[variant].Build(Mesh_Vertex, Mesh_Fragment, error, defines))
            return false;
        m_Mesh_Shaders[variant].Use();
        // A program remembers its sampler's unit, so setting it once is enough. Begin_Mesh_Pass
        // makes unit 0 the active one to match.
        m_Mesh_Shaders[variant].Set("u_Texture", 0);
    }
    if (!m_Sky_Shader.Build(Sky_Vertex, Sky_Fragment, error) ||
        !m_Shadow_Shader.Build(Shadow_Vertex, Shadow_Fragment, error) ||
        !m_Particle_Shader.Build(Particle_Vertex, Particle_Fragment, error))
        return false;
    glGenBuffers(1, &m_Instance_Vbo);
    glGenVertexArrays(1, &m_Shadow_Vao);
    glGenBuffers(1, &m_Shadow_Vbo);
    // Each blob is six floats, 24 bytes: centre and radii at offset 0, height and strength at 16.
    // Divisor 1 advances them once per blob rather than per vertex, so the four corners of a quad
    // share one record.
    glBindVertexArray(m_Shadow_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Shadow_Vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);

    // A core profile context refuses to draw with no vertex array bound, even when the shader
    // reads no attributes. The sky binds this empty one.
    glGenVertexArrays(1, &m_Empty_Vao);
    glGenVertexArrays(1, &m_Particle_Vao);
    glGenBuffers(1, &m_Particle_Vbo);
    // The pointers refer to the buffer by its id, so Draw_Particles can refill that buffer each
    // frame without describing the layout again.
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
    // Destroying the Gl_Mesh objects deletes their GPU buffers, so this has to happen while the
    // context lives.
    m_Meshes.clear();
    m_Static_Meshes.clear();
    for (unsigned* b : {&m_Instance_Vbo, &m_Shadow_Vbo})
        if (*b)
            glDeleteBuffers(1, b);
    if (m_Shadow_Vao)
        glDeleteVertexArrays(1, &m_Shadow_Vao);
    // Zeroed ids keep a second Close from deleting these objects again.
    m_Instance_Vbo = m_Shadow_Vbo = m_Shadow_Vao = 0;
    for (Gl_Shader& s : m_Mesh_Shaders)
        s.Release();
    for (Gl_Shader* s : {&m_Sky_Shader, &m_Shadow_Shader, &m_Particle_Shader})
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
    // Meshes are held by pointer, so a returned reference stays good when later names are added to
    // the map. A name that fell back to the box is cached as well and is not built again.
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
    // glClear obeys the depth mask, so writing must be on before the clear or old depths would
    // remain.
    glDepthMask(GL_TRUE);
    Gl::Clear_Depth(1.0f);
    if (view.Clear_Solid || view.Transparent_Background)
    {
        // A transparent background keeps the alpha it was given, so a picture cleared with alpha 0
        // can be laid over something else. A plain solid clear is forced to alpha 1.
        glClearColor(view.Clear_Colour.r, view.Clear_Colour.g, view.Clear_Colour.b,
                     view.Transparent_Background ? view.Clear_Colour.a : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else
        glClear(GL_DEPTH_BUFFER_BIT); // the sky covers every pixel nothing else does

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less, because the sky is drawn at exactly the cleared depth of
    // 1.0.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Values shared by the whole frame go to the mesh shaders once, ahead of the passes; Set_Look
    // then changes just what differs between draws.
    Set_Mesh_Uniforms(list, seconds);
    Draw_Opaque(list);
    if (!view.Clear_Solid && !view.Transparent_Background)
    {
        // Last of the opaque things, on the far plane: only where the depth is still clear.
        glDepthMask(GL_FALSE);
        Draw_Sky(view);
    }

    // Draw_Sky turns depth writing back on when it ends, so it is switched off again below for the
    // blended passes.
    glEnable(GL_BLEND);
    // Colour blends by the source alpha, while the target's alpha is left as it was. A pixel of
    // alpha 0.25 contributes a quarter of its colour over three quarters of what was there.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // Shadows lie on the ground, so they come before transparent meshes and particles, which may
    // cover them. With depth writing off, these passes are hidden by opaque things but not by one
    // another; what is drawn later lies on top.
    Draw_Shadows(list);
    Draw_Transparent(list);
    Draw_Particles(list);

    // Puts back the state that later drawing outside this class would otherwise inherit: depth
    // writes on, and blending, depth test and culling off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Gl_Scene_Renderer::Draw_Sky_Only(Colour top, Colour bottom, int width, int height)
{
    // The view matrix keeps its default, and the projection is a 60 degree vertical field of view.
    // A height of 0 is treated as 1 to avoid dividing by zero.
    Scene_Draw_List::View view;
    view.Sky_Top = top;
    view.Sky_Bottom = bottom;
    view.Projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(width) / std::max(1, height), 0.3f, 100.0f);
    glViewport(0, 0, width, height);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With the test off, the sky fills the viewport whatever depth function was last set.
    glDisable(GL_DEPTH_TEST);
    Draw_Sky(view);
}

//-----------------------------------------------------------------------------
// [SECTION] Sky
//-----------------------------------------------------------------------------

void Gl_Scene_Renderer::Draw_Sky(const Scene_Draw_List::View& view)
{
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    m_Sky_Shader.Use();
    // Inverting projection times view takes screen corners back to world space, where the shader
    // builds its view rays.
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

void Gl_Scene_Renderer::Set_Mesh_Uniforms(const Scene_Draw_List& list, float seconds)
{
    const auto& view = list.Camera_View;
    const glm::mat4 view_projection = view.Projection * view.View_Matrix;
    // The ambient tinted by the sky above, and a dimmer, warmer bounce from the ground below.
    const glm::vec3 top = glm::mix(view.Ambient, Rgb(view.Sky_Top), 0.3f) * 1.1f;
    // Mixes 30 percent of a warm ground colour into the ambient and dims the result to 70 percent.
    // An ambient of (0.55, 0.55, 0.6) gives a red of 0.625 × 0.7 = 0.4375 and a blue of 0.6 × 0.7
    // = 0.42, so the blue cast turns slightly warm.
    const glm::vec3 bottom = glm::mix(view.Ambient, glm::vec3(0.8f, 0.72f, 0.6f), 0.3f) * 0.7f;
    // Fog is complete before the far plane, so distant things fade out instead of being cut off. A
    // far clip of 1000 gives an end of 220 and a start of 60; one of 100 gives 95 and 38. The
    // shader squares the share, so in the first case a point 140 away is half way through the
    // range but a quarter fogged.
    const float fog_end = std::min(view.Far_Clip * 0.95f, 220.0f);
    // Uniform values belong to one program, so each variant needs its own copy. The time matters
    // to the gold variants alone, for their moving band.
    for (Gl_Shader& s : m_Mesh_Shaders)
    {
        s.Use();
        s.Set_Matrix("u_View_Projection", glm::value_ptr(view_projection));
        s.Set("u_Light_Direction", view.Light_Direction.x, view.Light_Direction.y, view.Light_Direction.z);
        s.Set("u_Light_Colour", view.Light_Colour.x, view.Light_Colour.y, view.Light_Colour.z);
        s.Set("u_Ambient_Top", top.x, top.y, top.z);
        s.Set("u_Ambient_Bottom", bottom.x, bottom.y, bottom.z);
        s.Set("u_Camera", view.Position.x, view.Position.y, view.Position.z);
        s.Set("u_Fog_Colour", view.Sky_Bottom.r, view.Sky_Bottom.g, view.Sky_Bottom.b);
        s.Set("u_Fog_Start", std::min(60.0f, fog_end * 0.4f));
        s.Set("u_Fog_End", fog_end);
        s.Set("u_Time", seconds);
    }
}

void Gl_Scene_Renderer::Begin_Mesh_Pass()
{
    // Other programs (sky, blobs) may have been used since the last mesh pass.
    m_Current_Mesh_Shader = nullptr;
    // Set_Look binds pictures to whichever unit is active, and the mesh shaders read from unit 0.
    glActiveTexture(GL_TEXTURE0);
}

void Gl_Scene_Renderer::Set_Look(Colour base, Colour emission, const std::string& texture, bool gold)
{
    // No texture name, or a picture whose id is 0, selects a variant without TEXTURED, so the
    // surface shows its plain colour.
    const unsigned id = texture.empty() ? 0 : m_Textures->Picture(texture).Id;
    Gl_Shader& s = m_Mesh_Shaders[(gold ? Variant_Gold : 0) | (id ? Variant_Textured : 0)];
    // Switching programs is skipped while the variant stays the same. This relies on
    // Begin_Mesh_Pass having forgotten the previous one, since another program may be in use by
    // then.
    if (&s != m_Current_Mesh_Shader)
    {
        s.Use();
        m_Current_Mesh_Shader = &s;
    }
    // Set on every call, even without a program switch, because two looks can share a variant and
    // differ in colour.
    s.Set("u_Colour", base.r, base.g, base.b, base.a);
    s.Set("u_Emission", emission.r, emission.g, emission.b);
    glBindTexture(GL_TEXTURE_2D, id);
}

namespace
{
using Mesh_Item = Scene_Draw_List::Mesh_Item;

// One copy's matrices into the instance data.
void Push_Instance(std::vector<float>& out, const glm::mat4& model)
{
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling: a
    // scale of (2, 1, 1) halves a normal's x instead of doubling it. A model flattened to almost
    // no volume has no usable inverse, so its own matrix is taken. The shaders normalise the
    // result, so its length does not matter.
    const glm::mat3 normal_matrix = std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    const float* m = glm::value_ptr(model);
    const float* n = glm::value_ptr(normal_matrix);
    // 16 floats and then 9, in column order: the 25 floats that Gl_Mesh::Draw_Instanced steps over
    // for each copy. The two must change together.
    out.insert(out.end(), m, m + 16);
    out.insert(out.end(), n, n + 9);
}

bool Mirrored(const glm::mat4& model)
{
    // A negative determinant means that an odd number of axes is flipped. A scale of (-1, 1, 1)
    // gives -1 and counts as mirrored; (-1, -1, 1) gives 1, which is just a half turn.
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

// Meshes that draw as one instanced call: the same mesh, look and winding.
bool Same_Draw(const Mesh_Item& a, const Mesh_Item& b)
{
    // These are the things set once per draw call, so copies have to agree on them exactly.
    // Winding is among them because the front face cannot change between copies of one call.
    return a.Mesh == b.Mesh && a.Base_Colour == b.Base_Colour && a.Emission == b.Emission &&
           a.Texture == b.Texture && a.Gold == b.Gold && Mirrored(a.Model) == Mirrored(b.Model);
}
} // namespace

void Gl_Scene_Renderer::Upload_Instances()
{
    // Replaces the buffer's whole content. The transparent pass may do so after the opaque one,
    // because GL carries out commands in order and draws already issued keep the data they were
    // given.
    glBindBuffer(GL_ARRAY_BUFFER, m_Instance_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(float)),
                 m_Instances.data(), GL_STREAM_DRAW);
}

Gl_Mesh& Gl_Scene_Renderer::Static_Mesh(const Scene_Draw_List::Static_Batch& batch)
{
    // Geometry is uploaded once per id, so a changed merge needs a new id to be seen. A batch
    // without geometry gets an empty Gl_Mesh, whose draws return at once.
    auto it = m_Static_Meshes.find(batch.Id);
    if (it != m_Static_Meshes.end())
        return *it->second;
    auto mesh = std::make_unique<Gl_Mesh>();
    if (batch.Geometry)
        mesh->Upload(*batch.Geometry);
    return *m_Static_Meshes.emplace(batch.Id, std::move(mesh)).first->second;
}

void Gl_Scene_Renderer::Draw_Opaque(const Scene_Draw_List& list)
{
    // Merges that no longer exist let go of their buffers. A list that never merged anything
    // (an item's icon) says nothing about them.
    if (list.Static_Generation != 0 && list.Static_Generation != m_Static_Generation)
    {
        m_Static_Generation = list.Static_Generation;
        std::unordered_map<uint64_t, std::unique_ptr<Gl_Mesh>> kept;
        // Live meshes are moved across with their buffers intact; those left behind are destroyed
        // when the map is replaced. A live id that has not been drawn yet is simply absent, and
        // Static_Mesh uploads it on demand.
        for (uint64_t id : list.Static_Live_Ids)
            if (auto it = m_Static_Meshes.find(id); it != m_Static_Meshes.end())
                kept.emplace(id, std::move(it->second));
        m_Static_Meshes = std::move(kept);
    }

    // Groups of equal draws, each drawn from its nearest member's distance.
    struct Group
    {
        // Points into the draw list, which therefore has to stay unchanged while the groups are in
        // use.
        const Mesh_Item* first = nullptr;
        std::vector<const Mesh_Item*> items;
        float nearest = 0.0f;
    };
    std::vector<Group> groups;
    for (const auto& m : list.Meshes)
    {
        if (m.Transparent)
            continue;
        // A linear search through the groups so far, so its cost grows with the number of
        // different looks in the frame.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return Same_Draw(*g.first, m); });
        if (it == groups.end())
        {
            // Starts at the first member's own distance, which the minimum below then lowers:
            // members at 12, 5 and 30 leave the group at 5.
            groups.push_back({&m, {}, m.Camera_Distance});
            it = groups.end() - 1;
        }
        it->items.push_back(&m);
        it->nearest = std::min(it->nearest, m.Camera_Distance);
    }
    // Near groups first, so the depth test can reject hidden pixels of farther ones before they
    // are shaded. The sort must come before the matrices are written, because the draws below
    // count through them in this order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    if (groups.empty() && list.Static_Batches.empty())
        return;

    // Every copy's matrices in one buffer; the merged scenery draws once, as it stands.
    m_Instances.clear();
    // Slot 0 holds an identity matrix that the static batches share.
    Push_Instance(m_Instances, glm::mat4(1.0f));
    for (const Group& g : groups)
        for (const Mesh_Item* m : g.items)
            Push_Instance(m_Instances, m->Model);
    Upload_Instances();
    Begin_Mesh_Pass();

    // Engine space is mirrored into GL's, so outward faces wind clockwise; a mirrored object
    // mirrors them back.
    size_t next_static = 0;
    // Index of the next group's first copy, starting after the identity. With groups of 3 and 2
    // copies, the first draws from 1 and the second from 4.
    int first = 1;
    auto draw_statics_before = [&](float distance)
    {
        // Merges the batches into the order of the groups: batches at 3, 8 and 20 with groups at 5
        // and 10 draw as 3, 5, 8, 10, 20. The walk stops at the first batch that is farther away,
        // so it depends on the list having its batches nearest first.
        for (; next_static < list.Static_Batches.size() &&
               list.Static_Batches[next_static].Camera_Distance <= distance;
             ++next_static)
        {
            const auto& b = list.Static_Batches[next_static];
            Set_Look(b.Base_Colour, b.Emission, b.Texture, b.Gold);
            glFrontFace(GL_CW);
            Static_Mesh(b).Draw_Instanced(1, 0, m_Instance_Vbo);
        }
    };
    for (const Group& g : groups)
    {
        draw_statics_before(g.nearest);
        const Mesh_Item& m = *g.first;
        Set_Look(m.Base_Colour, m.Emission, m.Texture, m.Gold);
        glFrontFace(Mirrored(m.Model) ? GL_CCW : GL_CW);
        const int count = static_cast<int>(g.items.size());
        Mesh(m.Mesh).Draw_Instanced(count, first, m_Instance_Vbo);
        first += count;
    }
    // Draws the batches beyond the last group, or the whole set when there are no groups.
    draw_statics_before(1e30f);
    // The sky triangle winds counter-clockwise, so with culling on it would vanish if the
    // clockwise setting were left behind.
    glFrontFace(GL_CCW);
}

void Gl_Scene_Renderer::Draw_Transparent(const Scene_Draw_List& list)
{
    std::vector<const Mesh_Item*> items;
    for (const auto& m : list.Meshes)
        if (m.Transparent)
            items.push_back(&m);
    if (items.empty())
        return;
    // Far to near, each on its own: blending needs the order.
    std::stable_sort(items.begin(), items.end(),
                     [](auto* a, auto* b) { return a->Camera_Distance > b->Camera_Distance; });
    // Reuses the opaque pass's array and buffer, whose draws have been issued by now.
    m_Instances.clear();
    for (const Mesh_Item* m : items)
        Push_Instance(m_Instances, m->Model);
    Upload_Instances();
    Begin_Mesh_Pass();
    // There is no identity matrix in front here, so the first item is copy 0.
    int first = 0;
    for (const Mesh_Item* m : items)
    {
        Set_Look(m->Base_Colour, m->Emission, m->Texture, m->Gold);
        glFrontFace(Mirrored(m->Model) ? GL_CCW : GL_CW);
        Mesh(m->Mesh).Draw_Instanced(1, first++, m_Instance_Vbo);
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
    std::vector<float> blobs;
    blobs.reserve(list.Shadows.size() * 6);
    // Order matters: four floats for i_Blob, then height and strength for i_Ground, as laid out in
    // Open.
    for (const auto& s : list.Shadows)
        blobs.insert(blobs.end(), {s.Centre.x, s.Centre.z, s.Radius_X, s.Radius_Z, s.Centre.y, s.Strength});
    // Culling is turned off so that the flat quads show whichever way they wind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blobs' depth towards the viewer, on top of the shader's lift of 0.02, so that they
    // do not flicker against the ground they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    m_Shadow_Shader.Use();
    const glm::mat4 view_projection = view.Projection * view.View_Matrix;
    m_Shadow_Shader.Set_Matrix("u_View_Projection", glm::value_ptr(view_projection));
    glBindVertexArray(m_Shadow_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Shadow_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobs.size() * sizeof(float)), blobs.data(),
                 GL_STREAM_DRAW);
    // Four strip vertices per blob; the shader turns numbers 0 to 3 into the quad's corners.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.Shadows.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Draw_Transparent comes next and expects culling to be on.
    glEnable(GL_CULL_FACE);
}

void Gl_Scene_Renderer::Draw_Particles(const Scene_Draw_List& list)
{
    if (list.Particles.empty())
        return;
    const auto& view = list.Camera_View;
    // The camera's right and up in world space: rows of the view's rotation.
    const glm::mat4& v = view.View_Matrix;
    // glm indexes a matrix by column and then row, so a row is picked out by fixing the second
    // index.
    const glm::vec3 right(v[0][0], v[1][0], v[2][0]), up(v[0][1], v[1][1], v[2][1]);
    std::vector<float> data;
    // Six vertices of nine floats, so 54 floats for each particle.
    data.reserve(list.Particles.size() * 6 * 9);
    // Two triangles per quad, with the shared corners written twice because no index buffer is
    // used.
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& p : list.Particles)
        for (const auto& c : corners)
        {
            // Size is the full width: 0.4 puts the corners 0.2 from the centre along each of the
            // camera's axes, so the quad faces the viewer.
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
    // The particles go out in one call, in list order and unsorted by distance. Ten of them make
    // 540 floats, which is 60 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 9));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

/*
 * Builds the primitive meshes as indexed triangles whose vertices carry position, normal and
 * texture coordinates. Most shapes give Add_Grid a callback that maps a row and column to a point
 * and its normal, while discs and the ring add their vertices directly. Triangles go through
 * Add_Triangle, which reads the normals back to choose the winding, so vertices must be stored
 * first. Generators append to the mesh they are given, which lets a cylinder combine a side with
 * two caps; Build clears it beforehand.
 */
#include "platform/backend/common/Primitive_Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265358979f;

struct V3
{
    float x, y, z;
};

V3 Sub(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Normalize(V3 a)
{
    float m = std::sqrt(Dot(a, a));
    // A vector too short to have a direction becomes straight up, which avoids dividing by zero.
    return m > 1e-8f ? V3{a.x / m, a.y / m, a.z / m} : V3{0, 1, 0};
}

uint32_t Add_Vertex(Mesh_Data& m, V3 p, V3 n, float u, float v)
{
    m.Vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<uint32_t>(m.Vertices.size() - 1);
}

// Winds the triangle so its face points along the normals it was built with; every generator
// below then only has to get the normals right.
void Add_Triangle(Mesh_Data& m, uint32_t a, uint32_t b, uint32_t c)
{
    auto P = [&](uint32_t i) { return V3{m.Vertices[i].px, m.Vertices[i].py, m.Vertices[i].pz}; };
    auto N = [&](uint32_t i) { return V3{m.Vertices[i].nx, m.Vertices[i].ny, m.Vertices[i].nz}; };
    V3 face = Cross(Sub(P(b), P(a)), Sub(P(c), P(a)));
    // The three normals are summed without averaging, since just the sign of the dot product
    // matters.
    V3 n = N(a);
    n = {n.x + N(b).x + N(c).x, n.y + N(b).y + N(c).y, n.z + N(b).z + N(c).z};
    // On the plane, (0,0,0), (1,0,0), (1,0,1) gives face (0,-1,0) against normals pointing up, so
    // b and c swap. A zero-area triangle, as at a sphere's pole, gives 0 and keeps its order.
    if (Dot(face, n) < 0.0f)
        std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// A (rows+1) × (cols+1) vertex grid; `at(row_t, col_t, pos, normal)` places each vertex.
template <class Fn> void Add_Grid(Mesh_Data& m, int rows, int cols, Fn&& at)
{
    // Indices are offset by the vertices already present, so a grid can follow other geometry in
    // the same mesh.
    const uint32_t base = static_cast<uint32_t>(m.Vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
        {
            // u follows the column and v the row. Both counts divide here, so they must be at
            // least 1.
            float rt = static_cast<float>(r) / rows, ct = static_cast<float>(c) / cols;
            V3 p{}, n{};
            at(r, c, p, n);
            Add_Vertex(m, p, n, ct, rt);
        }
    // A row holds cols + 1 vertices: with 24 columns, row 1 starts at base + 25.
    auto idx = [&](int r, int c) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            Add_Triangle(m, idx(r, c), idx(r, c + 1), idx(r + 1, c + 1));
            Add_Triangle(m, idx(r, c), idx(r + 1, c + 1), idx(r + 1, c));
        }
}

// The six faces of the unit cube as (normal axis, sign); u and v run along the other two axes.
struct Face
{
    int axis;
    float sign;
};
constexpr std::array<Face, 6> Cube_Faces = {{{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}}};

V3 Face_Point(const Face& f, float a, float b)
{
    float c[3];
    c[f.axis] = 0.5f * f.sign;
    c[(f.axis + 1) % 3] = a;
    c[(f.axis + 2) % 3] = b;
    return {c[0], c[1], c[2]};
}

// A fan around a centre vertex. The rim has its own vertices even where it meets a side wall,
// because the cap's normal differs and the edge must shade sharply.
void Add_Disc(Mesh_Data& m, float y, float radius, bool up, int segments)
{
    V3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t centre = Add_Vertex(m, {0, y, 0}, n, 0.5f, 0.5f);
    uint32_t first = static_cast<uint32_t>(m.Vertices.size());
    // The rim's first point is repeated at the end, so first + s + 1 stays valid for the last
    // slice.
    for (int s = 0; s <= segments; ++s)
    {
        float a = 2.0f * Pi * s / segments;
        float cx = std::cos(a), sz = std::sin(a);
        Add_Vertex(m, {cx * radius, y, sz * radius}, n, 0.5f + 0.5f * cx, 0.5f + 0.5f * sz);
    }
    for (int s = 0; s < segments; ++s)
        Add_Triangle(m, centre, first + s, first + s + 1);
}
} // namespace

bool Primitive_Mesh::Is_Known(std::string_view name)
{
    // Must list the same names as the chain in Build, or the two would disagree about a name. Quad
    // is in neither and is reached by calling it directly.
    static constexpr std::array<std::string_view, 8> names = {"box",     "rounded_box", "sphere", "cylinder",
                                                              "capsule", "cone",        "plane",  "ring"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool Primitive_Mesh::Build(std::string_view name, Mesh_Data& out)
{
    // Cleared before the name is looked up, so an unknown name also leaves the mesh empty.
    out.Clear();
    if (name == "box")
        Box(out);
    else if (name == "rounded_box")
        Rounded_Box(out);
    else if (name == "sphere")
        Sphere(out);
    else if (name == "cylinder")
        Cylinder(out);
    else if (name == "capsule")
        Capsule(out);
    else if (name == "cone")
        Cone(out);
    else if (name == "plane")
        Plane(out);
    else if (name == "ring")
        Ring(out);
    else
        return false;
    return true;
}

void Primitive_Mesh::Ring(Mesh_Data& out, float inner, int segments)
{
    // Flat on the ground, facing up: a band from the inner radius to 0.5.
    const V3 up{0, 1, 0};
    for (int s = 0; s <= segments; ++s)
    {
        // Vertex 2s lies on the inner edge and 2s + 1 on the outer. The last pair repeats the
        // first position with u = 1, so the texture does not run backwards across the seam.
        const float a = 2.0f * Pi * s / segments;
        const float cx = std::cos(a), sz = std::sin(a);
        Add_Vertex(out, {cx * inner, 0.0f, sz * inner}, up, float(s) / segments, 0.0f);
        Add_Vertex(out, {cx * 0.5f, 0.0f, sz * 0.5f}, up, float(s) / segments, 1.0f);
    }
    for (int s = 0; s < segments; ++s)
    {
        const uint32_t i = uint32_t(2 * s);
        Add_Triangle(out, i, i + 1, i + 3);
        Add_Triangle(out, i, i + 3, i + 2);
    }
}

void Primitive_Mesh::Box(Mesh_Data& out)
{
    for (const Face& f : Cube_Faces)
    {
        // The face centre is 0.5 from the origin, so doubling it yields the unit normal. Faces
        // share no vertices, which keeps edges hard: 24 vertices and 12 triangles.
        V3 n = Face_Point(f, 0, 0);
        n = {n.x * 2, n.y * 2, n.z * 2};
        Add_Grid(out, 1, 1,
                 [&](int r, int c, V3& p, V3& nn)
                 {
                     p = Face_Point(f, c - 0.5f, r - 0.5f);
                     nn = n;
                 });
    }
}

void Primitive_Mesh::Rounded_Box(Mesh_Data& out, float radius, int band_segments)
{
    // The lower limit keeps surface points away from the inner core, so their offset has a
    // direction. At 0.5 the core shrinks to a point and the box becomes a sphere.
    radius = std::clamp(radius, 0.001f, 0.5f);
    // Grid lines: a fine band at each edge, one span across the flat middle.
    std::vector<float> lines;
    // With radius 0.1 and 4 segments the lines are -0.5, -0.475, -0.45, -0.425, -0.4 and their
    // mirror images: ten lines, nine spans. band_segments is a divisor, so it must be at least 1.
    for (int i = 0; i <= band_segments; ++i)
        lines.push_back(-0.5f + radius * i / band_segments);
    for (int i = 0; i <= band_segments; ++i)
        lines.push_back(0.5f - radius + radius * i / band_segments);
    const int spans = static_cast<int>(lines.size()) - 1;
    const float inner = 0.5f - radius;
    for (const Face& f : Cube_Faces)
        Add_Grid(out, spans, spans,
                 [&](int r, int c, V3& p, V3& n)
                 {
                     V3 q = Face_Point(f, lines[c], lines[r]);
                     // The nearest point of the inner box is pushed out by the radius along the
                     // offset. With radius 0.1 the corner (0.5, 0.5, 0.5) has its core at 0.4 on
                     // each axis and lands near 0.458; on the flat middle the offset is the face
                     // normal and the point does not move.
                     V3 core{std::clamp(q.x, -inner, inner), std::clamp(q.y, -inner, inner),
                             std::clamp(q.z, -inner, inner)};
                     n = Normalize(Sub(q, core));
                     if (Dot(Sub(q, core), Sub(q, core)) < 1e-12f)
                         n = Normalize(Face_Point(f, 0, 0));
                     p = {core.x + n.x * radius, core.y + n.y * radius, core.z + n.z * radius};
                 });
}

void Primitive_Mesh::Sphere(Mesh_Data& out, int rings, int segments)
{
    Add_Grid(out, rings, segments,
             [&](int r, int c, V3& p, V3& n)
             {
                 // theta runs down from the +y pole and phi around it. The first and last rows
                 // each collapse to a pole, and the last column repeats the first with u = 1.
                 float theta = Pi * r / rings, phi = 2.0f * Pi * c / segments;
                 n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                 p = {n.x * 0.5f, n.y * 0.5f, n.z * 0.5f};
             });
}

void Primitive_Mesh::Capsule(Mesh_Data& out, int rings, int segments)
{
    // A sphere cut at its equator and pulled apart; the duplicated equator row forms the body.
    rings += rings % 2;
    // rings was made even above so that a row falls exactly on the equator, where the cut is made.
    const int half = rings / 2;
    Add_Grid(out, rings + 1, segments,
             [&](int r, int c, V3& p, V3& n)
             {
                 // With 16 rings, rows 0 to 8 are the upper half raised by 0.5. Row 9 is ring 8
                 // again lowered by 0.5, so the strip between rows 8 and 9 is the straight body,
                 // from y 0.5 to -0.5.
                 int ring = r <= half ? r : r - 1;
                 float lift = r <= half ? 0.5f : -0.5f;
                 float theta = Pi * ring / rings, phi = 2.0f * Pi * c / segments;
                 n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                 p = {n.x * 0.5f, n.y * 0.5f + lift, n.z * 0.5f};
             });
}

void Primitive_Mesh::Cylinder(Mesh_Data& out, int segments)
{
    Add_Grid(out, 1, segments,
             [&](int r, int c, V3& p, V3& n)
             {
                 float phi = 2.0f * Pi * c / segments;
                 n = {std::cos(phi), 0, std::sin(phi)};
                 p = {n.x * 0.5f, r == 0 ? 1.0f : -1.0f, n.z * 0.5f};
             });
    Add_Disc(out, 1.0f, 0.5f, true, segments);
    Add_Disc(out, -1.0f, 0.5f, false, segments);
}

void Primitive_Mesh::Cone(Mesh_Data& out, int segments)
{
    // Slant normals: the side rises 1 over a run of 0.5.
    const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
    Add_Grid(out, 1, segments,
             [&](int r, int c, V3& p, V3& n)
             {
                 float phi = 2.0f * Pi * c / segments;
                 // nr is about 0.894 and ny about 0.447, at right angles to the slope that goes
                 // out 0.5 while dropping 1.
                 n = {std::cos(phi) * nr, ny, std::sin(phi) * nr};
                 // The apex is a whole row of vertices at one point, each with its own column's
                 // normal, so shading still follows the side around the tip.
                 float radius = r == 0 ? 0.0f : 0.5f;
                 p = {std::cos(phi) * radius, r == 0 ? 0.5f : -0.5f, std::sin(phi) * radius};
             });
    Add_Disc(out, -0.5f, 0.5f, false, segments);
}

void Primitive_Mesh::Plane(Mesh_Data& out, int subdivisions)
{
    Add_Grid(out, subdivisions, subdivisions,
             [&](int r, int c, V3& p, V3& n)
             {
                 // Ten subdivisions give steps of one unit: column 3 lies at x = -2.
                 p = {10.0f * c / subdivisions - 5.0f, 0.0f, 10.0f * r / subdivisions - 5.0f};
                 n = {0, 1, 0};
             });
}

void Primitive_Mesh::Quad(Mesh_Data& out)
{
    Add_Grid(out, 1, 1,
             [&](int r, int c, V3& p, V3& n)
             {
                 // Row 0 is the bottom edge, so v grows with y.
                 p = {c - 0.5f, r - 0.5f, 0.0f};
                 n = {0, 0, 1};
             });
}

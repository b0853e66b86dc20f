/*
 * Builds meshes by name and checks them against a table of expected bounds and volumes. One
 * parameterised suite runs over the whole table and checks bounds, unit normals, texture
 * coordinates and winding triangle by triangle. The other takes the closed solids only and checks
 * them as a whole, welding vertices by position to count edges and summing signed volumes. Two
 * plain tests cover names that are not known and the geometry of the rounded box.
 */
#include "platform/backend/common/Primitive_Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace
{
// One row of the table: the name passed to Build and what the mesh must measure. Bounds are held
// to 1e-3 per axis, volume to 4 percent.
struct Shape_Case
{
    std::string name;
    float min[3];
    float max[3];
    float volume; // of the ideal solid
};

// Order matters: the solids suite takes the first six rows, so a new solid goes before the plane
// and that 6 must grow with it. Volumes come from the ideal formulas. The capsule is a cylinder of
// radius 0.5 and height 1 (0.7854) plus a sphere (0.5236), which gives 1.3090. The rounded box
// matches an edge radius of 0.1.
const Shape_Case Shapes[] = {
    {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
    {"rounded_box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.9756f},
    {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.5236f},
    {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1.5708f},
    {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1.3090f},
    {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.2618f},
    {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, 0.0f},
    {"ring", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, 0.0f},
};

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 1e-4, so 0.5 becomes 5000. Vertices that are split for the sake
// of their normals or texture coordinates then share one key, and edges can be matched across the
// split.
Key Weld(const Mesh_Data::Vertex& v)
{
    auto q = [](float f) { return std::lround(f * 1e4f); };
    return {q(v.px), q(v.py), q(v.pz)};
}

class Primitive_Mesh_Shapes : public ::testing::TestWithParam<Shape_Case>
{
};
class Primitive_Mesh_Solids : public ::testing::TestWithParam<Shape_Case>
{
};
} // namespace

TEST_P(Primitive_Mesh_Shapes, Has_The_Documented_Size_Unit_Normals_And_Faces_Along_Them)
{
    const Shape_Case& c = GetParam();
    Mesh_Data m;
    ASSERT_TRUE(Primitive_Mesh::Build(c.name, m));
    ASSERT_FALSE(m.Empty());
    ASSERT_EQ(m.Indices.size() % 3, 0u);

    // Starts inside out, so that the first vertex replaces both ends on each axis.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const auto& v : m.Vertices)
    {
        const float p[3] = {v.px, v.py, v.pz};
        for (int i = 0; i < 3; ++i)
            lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
        EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
        EXPECT_TRUE(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f);
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(lo[i], c.min[i], 1e-3f) << c.name << " axis " << i;
        EXPECT_NEAR(hi[i], c.max[i], 1e-3f) << c.name << " axis " << i;
    }

    for (size_t t = 0; t < m.Indices.size(); t += 3)
    {
        // Fatal on purpose: the lines below use these indices to read the vertex array.
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(m.Indices[t + k], m.Vertices.size());
        const auto &a = m.Vertices[m.Indices[t]], &b = m.Vertices[m.Indices[t + 1]],
                   &d = m.Vertices[m.Indices[t + 2]];
        float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
        float vx = d.px - a.px, vy = d.py - a.py, vz = d.pz - a.pz;
        // The cross product of two sides. Its direction follows the winding and its length is
        // twice the area, so a triangle with almost no area has no usable direction and is
        // skipped.
        float fx = uy * vz - uz * vy, fy = uz * vx - ux * vz, fz = ux * vy - uy * vx;
        if (fx * fx + fy * fy + fz * fz < 1e-12f)
            continue; // a pole or apex sliver
        // Only the sign counts, so the three vertex normals are summed without normalising the
        // result.
        EXPECT_GT(fx * (a.nx + b.nx + d.nx) + fy * (a.ny + b.ny + d.ny) + fz * (a.nz + b.nz + d.nz), 0.0f)
            << c.name << " triangle " << t / 3 << " winds against its normals";
    }
}

TEST_P(Primitive_Mesh_Solids, Are_Closed_Consistently_Wound_And_Enclose_Their_Volume)
{
    const Shape_Case& c = GetParam();
    Mesh_Data m;
    ASSERT_TRUE(Primitive_Mesh::Build(c.name, m));

    // Every directed edge once and its reverse once: no holes, no flipped triangle.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    for (size_t t = 0; t < m.Indices.size(); t += 3)
    {
        const Mesh_Data::Vertex* v[3] = {&m.Vertices[m.Indices[t]], &m.Vertices[m.Indices[t + 1]],
                                         &m.Vertices[m.Indices[t + 2]]};
        Key k[3] = {Weld(*v[0]), Weld(*v[1]), Weld(*v[2])};
        // A triangle with two welded corners has no area. Counting it would add an edge from a
        // point to itself and a second copy of another edge in both directions, and a sound mesh
        // would fail.
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2])
            continue;
        for (int e = 0; e < 3; ++e)
            ++edges[{k[e], k[(e + 1) % 3]}];
        // Signed volume of the tetrahedron between the triangle and the origin. Over a closed
        // surface the parts add up to the enclosed volume: each face of the unit box contributes
        // 1/6, and six of them make 1.
        volume += (v[0]->px * (v[1]->py * v[2]->pz - v[1]->pz * v[2]->py) -
                   v[0]->py * (v[1]->px * v[2]->pz - v[1]->pz * v[2]->px) +
                   v[0]->pz * (v[1]->px * v[2]->py - v[1]->py * v[2]->px)) /
                  6.0;
    }
    for (const auto& [edge, count] : edges)
    {
        EXPECT_EQ(count, 1) << c.name << ": an edge is used twice in one direction";
        // The neighbouring triangle must run along the shared edge the other way. A missing
        // reverse means a hole, a doubled one a flipped or extra triangle.
        auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << c.name << ": an open edge";
    }
    // Outward faces give a positive volume; the tessellation loses a few percent at most.
    EXPECT_NEAR(volume, c.volume, c.volume * 0.04) << c.name;
}

// The generator puts the shape name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Primitive_Mesh_Shapes, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return info.param.name; });
// The plane is the one open surface.
INSTANTIATE_TEST_SUITE_P(All, Primitive_Mesh_Solids, ::testing::ValuesIn(Shapes, Shapes + 6),
                         [](const auto& info) { return info.param.name; });

TEST(Primitive_Mesh, Unknown_Names_Build_Nothing)
{
    Mesh_Data m;
    // Fills the mesh first, so the loop also proves that a failed Build leaves it empty instead of
    // keeping the old box.
    Primitive_Mesh::Build("box", m);
    for (const char* name : {"", "Box", "teapot", "box "})
    {
        EXPECT_FALSE(Primitive_Mesh::Build(name, m)) << name;
        EXPECT_TRUE(m.Empty()) << name;
        EXPECT_FALSE(Primitive_Mesh::Is_Known(name)) << name;
    }
    EXPECT_TRUE(Primitive_Mesh::Is_Known("capsule"));
}

TEST(Primitive_Mesh, Rounded_Box_Keeps_Flat_Faces_And_Rounds_Its_Corners)
{
    Mesh_Data m;
    Primitive_Mesh::Rounded_Box(m, 0.1f);
    float farthest = 0.0f;
    for (const auto& v : m.Vertices)
    {
        farthest = std::max(farthest, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
        // With a radius of 0.1 the flat part of the +z face reaches 0.4 on both axes; 0.39 stays
        // just inside it, clear of the rounding.
        if (std::fabs(v.px) < 0.39f && std::fabs(v.py) < 0.39f && v.pz > 0.0f)
        {
            EXPECT_NEAR(v.pz, 0.5f, 1e-5f);
            EXPECT_NEAR(v.nz, 1.0f, 1e-5f);
        }
    }
    // A sharp corner sits at sqrt(3)/2; a rounded one at (0.4 * sqrt(3) + 0.1).
    EXPECT_NEAR(farthest, 0.4f * std::sqrt(3.0f) + 0.1f, 1e-3f);
}

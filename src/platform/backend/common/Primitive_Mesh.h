#pragma once

#include "platform/backend/common/Mesh_Data.h"

#include <string_view>

// The built-in meshes a Mesh_Renderer can name. Sizes follow the usual engine primitives, so a
// scale of one looks as a level designer expects:
//   "box"          1 × 1 × 1, centred
//   "rounded_box"  1 × 1 × 1, centred, edges rounded with radius 0.1
//   "sphere"       diameter 1, centred
//   "cylinder"     diameter 1, height 2 (y −1..1), capped
//   "capsule"      diameter 1, height 2 (y −1..1)
//   "cone"         base diameter 1 at y −0.5, apex at y 0.5, capped
//   "plane"        10 × 10 in x and z at y 0, facing up
class Primitive_Mesh
{
public:
    // False (and `out` empty) for a name that is none of the above.
    static bool Build(std::string_view name, Mesh_Data& out);
    static bool Is_Known(std::string_view name);

    static void Box(Mesh_Data& out);
    static void Rounded_Box(Mesh_Data& out, float radius = 0.1f, int band_segments = 4);
    static void Sphere(Mesh_Data& out, int rings = 16, int segments = 24);
    static void Cylinder(Mesh_Data& out, int segments = 24);
    static void Capsule(Mesh_Data& out, int rings = 16, int segments = 24);
    static void Cone(Mesh_Data& out, int segments = 24);
    static void Plane(Mesh_Data& out, int subdivisions = 10);
    // A flat band of outer diameter 1 in the ground plane (markers on the ground).
    static void Ring(Mesh_Data& out, float inner = 0.34f, int segments = 40);
    // A unit quad in x and y facing +z (particles, the sky, screen panels).
    static void Quad(Mesh_Data& out);
};

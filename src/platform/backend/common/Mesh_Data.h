#pragma once

#include <cstdint>
#include <vector>

// Triangle mesh on the CPU, ready to upload: interleaved position, normal and texture
// coordinate, counter-clockwise front faces.
struct Mesh_Data
{
    struct Vertex
    {
        float px, py, pz;
        float nx, ny, nz;
        float u, v;
    };

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;

    bool Empty() const { return Indices.empty(); }
    void Clear()
    {
        Vertices.clear();
        Indices.clear();
    }
};

#pragma once

#include "engine/math/Vector3.h"
#include "engine/visual/MeshKind.h"

#include <cstdint>
#include <vector>

// One solid as the renderer stores it: unit-sized, centred on the origin, triangles wound
// counter-clockwise seen from outside (right-handed). Each vertex is position (3), normal (3) and
// a cap sign (1): capsule cap vertices carry -1 or +1 and are pushed apart along y by the length
// of the capsule's straight part, so one mesh serves every capsule proportion.
struct MeshGeometry {
    static constexpr int FloatsPerVertex = 7;

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;

    std::size_t VertexCount() const { return vertices.size() / FloatsPerVertex; }
    Engine::Vector3 Position(std::size_t vertex) const;
    Engine::Vector3 Normal(std::size_t vertex) const;
    float Cap(std::size_t vertex) const { return vertices[vertex * FloatsPerVertex + 6]; }
};

// Box: sides 1. Sphere: diameter 1. Capsule: diameter 1 with caps at y = +-0.5 before the cap
// offset. Cylinder: diameter 1, height 1. Plane: sides 1 in x and z, facing +y, one-sided.
MeshGeometry MakeMesh(Engine::MeshKind kind);

// How a shape's `size` scales its unit mesh, and (w) the length of a capsule's straight part.
struct ShapeScale {
    Engine::Vector3 axes;
    float stretch = 0.0f;
};
ShapeScale ScaleForShape(Engine::MeshKind kind, Engine::Vector3 size);

/*
 * Generates the unit meshes that shapes are drawn with, and works out how a shape's size stretches
 * them. MakeMesh picks a generator by kind; each one fills a Builder, which appends vertices and
 * hands back their indices for the triangles. ScaleForShape is the counterpart: its axes and
 * stretch assume the unit sizes and cap signs produced here, so the two must change together.
 */
#include "apps/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Rings hold one vertex more than this, 17, because the first position is repeated to close the
// circle.
constexpr int RoundSegments = 16;
constexpr int SphereRings = 10; // even, so a capsule splits at the equator

struct Builder {
    MeshGeometry mesh;

    // Returns the new vertex's index. The check stops at 65535 vertices, so the highest index
    // handed out is 65534 and the cast cannot wrap.
    std::uint16_t Vertex(Engine::Vector3 p, Engine::Vector3 n, float cap = 0.0f) {
        if (mesh.VertexCount() >= 0xffff) {
            throw std::length_error("mesh has too many vertices for 16-bit indices");
        }
        mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, cap});
        return static_cast<std::uint16_t>(mesh.VertexCount() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // a b c d counter-clockwise seen from outside.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        // Both triangles share the diagonal from a to c and keep the order of the corners, so they
        // face the same way.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// Angle 0 lies on +x and a quarter turn on +z, so growing angles run clockwise seen from above.
// The winding of the round solids depends on this.
Engine::Vector3 Around(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

MeshGeometry Box() {
    Builder b;
    // Each face: its normal and two in-plane axes u, v with u x v = normal.
    const Engine::Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        const Engine::Vector3 n = face[0];
        const Engine::Vector3 u = face[1];
        const Engine::Vector3 v = face[2];
        // The face centre lies half a unit along the normal. For +x the corners run (0.5, -0.5,
        // -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5), (0.5, -0.5, 0.5). Faces share no vertices,
        // since each needs its own normal at the edges: 24 vertices in all.
        const Engine::Vector3 c = n * 0.5f;
        const auto a = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        const auto b1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        const auto c1 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        const auto d = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.Quad(a, b1, c1, d);
    }
    return std::move(b.mesh);
}

// Rings from the top pole down; a capsule doubles the equator ring so its halves can part.
MeshGeometry RoundSolid(bool capsule) {
    Builder b;
    std::vector<std::uint16_t> previous;
    const auto ring = [&](int index, float cap) {
        // Index 0 is the top pole with y 0.5, index 5 the equator with y 0, index 10 the bottom
        // pole with y -0.5. At a pole the radius is practically zero, so one triangle of each quad
        // there collapses.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(index) / SphereRings;
        const float y = 0.5f * std::cos(polar);
        const float r = 0.5f * std::sin(polar);
        std::vector<std::uint16_t> current;
        for (int s = 0; s <= RoundSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / RoundSegments;
            const Engine::Vector3 p = Around(angle, r, y);
            // The point lies 0.5 from the origin, so doubling it gives the unit normal.
            current.push_back(b.Vertex(p, p * 2.0f, cap));
        }
        if (!previous.empty()) {
            for (int s = 0; s < RoundSegments; ++s) {
                // Upper ring previous, lower ring current; counter-clockwise seen from outside.
                b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
            }
        }
        previous = std::move(current);
    };
    for (int i = 0; i <= SphereRings; ++i) {
        const bool upper = i <= SphereRings / 2;
        // In a capsule rings 0 to 5 belong to the upper cap and 6 to 10 to the lower; a sphere's
        // vertices all carry 0 and stay put.
        ring(i, capsule ? (upper ? 1.0f : -1.0f) : 0.0f);
        if (capsule && i == SphereRings / 2) {
            // The same circle again, now for the lower cap. The quads between the two equator
            // rings have no area until the caps are pushed apart; then they form the straight
            // side.
            ring(i, -1.0f);
        }
    }
    return std::move(b.mesh);
}

MeshGeometry Cylinder() {
    Builder b;
    std::vector<std::uint16_t> top;
    std::vector<std::uint16_t> bottom;
    for (int s = 0; s <= RoundSegments; ++s) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / RoundSegments;
        // Radius 1 at height 0 makes this a unit normal pointing straight outwards. The end discs
        // below repeat the rim positions because they need vertical normals there.
        const Engine::Vector3 n = Around(angle, 1.0f, 0.0f);
        top.push_back(b.Vertex(Around(angle, 0.5f, 0.5f), n));
        bottom.push_back(b.Vertex(Around(angle, 0.5f, -0.5f), n));
    }
    for (int s = 0; s < RoundSegments; ++s) {
        b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
    }
    for (const float side : {1.0f, -1.0f}) {
        const Engine::Vector3 n(0.0f, side, 0.0f);
        const auto centre = b.Vertex({0.0f, 0.5f * side, 0.0f}, n);
        std::vector<std::uint16_t> rim;
        for (int s = 0; s <= RoundSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / RoundSegments;
            rim.push_back(b.Vertex(Around(angle, 0.5f, 0.5f * side), n));
        }
        for (int s = 0; s < RoundSegments; ++s) {
            // The rim runs clockwise seen from above, so the top disc takes it backwards and the
            // bottom disc, seen from below, forwards.
            if (side > 0.0f) {
                b.Triangle(centre, rim[s + 1], rim[s]);
            } else {
                b.Triangle(centre, rim[s], rim[s + 1]);
            }
        }
    }
    return std::move(b.mesh);
}

MeshGeometry Plane() {
    Builder b;
    const Engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const auto a = b.Vertex({-0.5f, 0.0f, -0.5f}, up);
    const auto c = b.Vertex({-0.5f, 0.0f, 0.5f}, up);
    const auto d = b.Vertex({0.5f, 0.0f, 0.5f}, up);
    const auto e = b.Vertex({0.5f, 0.0f, -0.5f}, up);
    // The first edge runs along +z and the second along +x, and z x x is +y, so the visible side
    // is the top.
    b.Quad(a, c, d, e);
    return std::move(b.mesh);
}

} // namespace

Engine::Vector3 MeshGeometry::Position(std::size_t vertex) const {
    // Not bounds-checked: the vertex must be below VertexCount().
    const float* v = &vertices[vertex * FloatsPerVertex];
    return {v[0], v[1], v[2]};
}

Engine::Vector3 MeshGeometry::Normal(std::size_t vertex) const {
    // The normal follows the three position floats, so that of vertex 2 starts at float 17.
    const float* v = &vertices[vertex * FloatsPerVertex + 3];
    return {v[0], v[1], v[2]};
}

MeshGeometry MakeMesh(Engine::MeshKind kind) {
    switch (kind) {
    case Engine::MeshKind::Box: return Box();
    case Engine::MeshKind::Sphere: return RoundSolid(false);
    case Engine::MeshKind::Capsule: return RoundSolid(true);
    case Engine::MeshKind::Cylinder: return Cylinder();
    case Engine::MeshKind::Plane: return Plane();
    }
    throw std::invalid_argument("unknown mesh kind " + std::to_string(static_cast<int>(kind)));
}

// Sphere, capsule and cylinder take their diameter from size.x and ignore size.z. A capsule of
// width 1 and height 3 gets axes of 1 and a stretch of 2: the two half-unit caps plus the straight
// part make up 3.
ShapeScale ScaleForShape(Engine::MeshKind kind, Engine::Vector3 size) {
    switch (kind) {
    case Engine::MeshKind::Box: return {size, 0.0f};
    case Engine::MeshKind::Sphere: return {{size.x, size.x, size.x}, 0.0f};
    case Engine::MeshKind::Capsule:
        // Shorter than its diameter, a capsule is a sphere.
        return {{size.x, size.x, size.x}, std::max(size.y - size.x, 0.0f)};
    case Engine::MeshKind::Cylinder: return {{size.x, size.y, size.x}, 0.0f};
    case Engine::MeshKind::Plane: return {{size.x, 1.0f, size.z}, 0.0f};
    }
    throw std::invalid_argument("unknown mesh kind " + std::to_string(static_cast<int>(kind)));
}

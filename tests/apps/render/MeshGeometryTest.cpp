/*
 * Checks the generated meshes of the basic solids and the scaling that fits them to a shape's
 * size. The first three tests build each kind afresh with MakeMesh and inspect its vertices and
 * triangles for winding, extents and cap signs. The last one needs no mesh: it compares
 * ScaleForShape with a table of expected results. Together they pin down a split of work in which
 * the mesh has unit size and the scale brings in the real one.
 */
#include "apps/render/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::MeshKind;
using Engine::Vector3;

struct KindCase {
    MeshKind kind;
    const char* name;
};

// The mesh tests loop over this table, so a new kind is covered once it is added here, and its
// name marks the failures.
constexpr KindCase AllKinds[] = {{MeshKind::Box, "Box"},
                                 {MeshKind::Sphere, "Sphere"},
                                 {MeshKind::Capsule, "Capsule"},
                                 {MeshKind::Cylinder, "Cylinder"},
                                 {MeshKind::Plane, "Plane"}};

// Every triangle wound counter-clockwise seen from outside: its face normal agrees with the
// normals of its corners, and every index names a vertex.
TEST(MeshGeometry, TrianglesFaceOutwardWithUnitNormals) {
    for (const KindCase& c : AllKinds) {
        SCOPED_TRACE(c.name);
        const MeshGeometry mesh = MakeMesh(c.kind);
        // Without this an empty mesh would pass, as the loops below would have nothing to check.
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
            EXPECT_NEAR(mesh.Normal(v).Length(), 1.0f, 1e-4f) << "vertex " << v;
        }
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const std::uint16_t a = mesh.indices[t];
            const std::uint16_t b = mesh.indices[t + 1];
            const std::uint16_t d = mesh.indices[t + 2];
            // An ASSERT, because the three indices are used to read positions and normals straight
            // after.
            ASSERT_LT(std::max({a, b, d}), mesh.VertexCount());
            // The cross product of the two edges points toward the side from which the corners run
            // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
            const Vector3 face =
                Vector3::Cross(mesh.Position(b) - mesh.Position(a), mesh.Position(d) - mesh.Position(a));
            // A triangle with almost no area has no dependable normal to compare.
            if (face.Length() < 1e-7f) {
                continue; // the slivers at a sphere's poles
            }
            // Corner normals on round solids differ from the face's own, so the test asks for less
            // than 90 degrees between the face and their sum, not for equality.
            const Vector3 corners = mesh.Normal(a) + mesh.Normal(b) + mesh.Normal(d);
            EXPECT_GT(Vector3::Dot(face, corners), 0.0f) << "triangle " << t / 3;
        }
    }
}

// The unit solids have the documented extents: a side, diameter or height of 1.
TEST(MeshGeometry, UnitSolidsSpanOne) {
    for (const KindCase& c : AllKinds) {
        SCOPED_TRACE(c.name);
        const MeshGeometry mesh = MakeMesh(c.kind);
        // The limits start the wrong way round, so the first vertex replaces both.
        Vector3 low(1e9f, 1e9f, 1e9f);
        Vector3 high(-1e9f, -1e9f, -1e9f);
        for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
            const Vector3 p = mesh.Position(v);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            // The capsule's mesh is a plain sphere of radius 0.5 too. Its extra length comes from
            // the stretch that ScaleForShape returns.
            if (c.kind == MeshKind::Sphere || c.kind == MeshKind::Capsule) {
                EXPECT_NEAR(p.Length(), 0.5f, 1e-4f);
            }
        }
        const float height = c.kind == MeshKind::Plane ? 0.0f : 1.0f;
        EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f);
        EXPECT_NEAR(high.y - low.y, height, 1e-4f);
        EXPECT_NEAR(high.z - low.z, 1.0f, 2e-2f); // round solids fall a hair short across z
    }
}

// Capsule caps part at the equator: upper vertices move up, lower ones down, and nothing else
// has a cap sign.
TEST(MeshGeometry, OnlyCapsuleCapsMoveApart) {
    for (const KindCase& c : AllKinds) {
        SCOPED_TRACE(c.name);
        const MeshGeometry mesh = MakeMesh(c.kind);
        // These flags make sure that both signs occur; the checks on single vertices would also
        // pass a capsule with one cap missing.
        bool sawUp = false;
        bool sawDown = false;
        for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
            const float cap = mesh.Cap(v);
            const float y = mesh.Position(v).y;
            if (c.kind != MeshKind::Capsule) {
                EXPECT_EQ(cap, 0.0f);
                continue;
            }
            EXPECT_TRUE(cap == 1.0f || cap == -1.0f) << cap;
            // A vertex on the equator may have either sign, because both caps have their edge
            // there.
            if (std::abs(y) > 1e-4f) {
                EXPECT_EQ(cap, y > 0.0f ? 1.0f : -1.0f) << "vertex " << v;
            }
            sawUp = sawUp || cap > 0.0f;
            sawDown = sawDown || cap < 0.0f;
        }
        if (c.kind == MeshKind::Capsule) {
            EXPECT_TRUE(sawUp && sawDown);
        }
    }
}

// The sphere takes its diameter from x and ignores 5 and 7, and the cylinder uses x for z as well.
// A capsule's stretch is height minus width: 1.2 - 0.6 = 0.6, while 0.5 - 1 would be negative and
// becomes 0. The plane keeps 1 on y whatever thickness is given.
TEST(MeshGeometry, SizeScalesEachKindAsDocumented) {
    struct Case {
        MeshKind kind;
        Vector3 size;
        Vector3 axes;
        float stretch;
    };
    const Case cases[] = {
        {MeshKind::Box, {1, 2, 3}, {1, 2, 3}, 0},
        {MeshKind::Sphere, {0.8f, 5, 7}, {0.8f, 0.8f, 0.8f}, 0},
        {MeshKind::Capsule, {0.6f, 1.2f, 9}, {0.6f, 0.6f, 0.6f}, 0.6f},
        {MeshKind::Capsule, {1, 0.5f, 1}, {1, 1, 1}, 0}, // shorter than wide: a sphere
        {MeshKind::Cylinder, {1.4f, 0.1f, 3}, {1.4f, 0.1f, 1.4f}, 0},
        {MeshKind::Plane, {14, 0.2f, 36}, {14, 1, 36}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const ShapeScale scale = ScaleForShape(c.kind, c.size);
        EXPECT_NEAR(scale.axes.x, c.axes.x, 1e-6f);
        EXPECT_NEAR(scale.axes.y, c.axes.y, 1e-6f);
        EXPECT_NEAR(scale.axes.z, c.axes.z, 1e-6f);
        EXPECT_NEAR(scale.stretch, c.stretch, 1e-6f);
    }
}

} // namespace

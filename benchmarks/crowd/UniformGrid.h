#pragma once

#include "CrowdTrajectories.h"

#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <vector>

// The plain reference: one capsule per creature filed in a fixed grid over the field, the few
// large boxes tested against every capsule, the same shape tests as the physics world. What a
// frame of contacts or queries costs with nothing else (no bookkeeping, no hooks).
class UniformGrid {
public:
    UniformGrid(float radius, const std::vector<CrowdFieldLayout::Barricade>& barricades, float width, float length);

    // Pairs touching at that frame of the trajectories (capsule pairs and capsule-box pairs).
    std::size_t Contacts(const CrowdTrajectories& trajectories, int frame);
    // Capsules within `radius` of each centre, summed.
    std::size_t SphereQueries(const std::vector<Engine::Vector3>& centers, float radius) const;

private:
    static constexpr float Offset = 0.01f;

    int Cell(float x, float z) const;
    void File(const CrowdTrajectories& trajectories, int frame);

    float _radius;
    float _cellSize;
    float _minX;
    float _minZ;
    int _columns;
    int _rows;
    std::vector<Engine::ColliderShape> _boxes;
    std::vector<Engine::ColliderShape> _capsules;
    std::vector<std::uint32_t> _start;
    std::vector<std::uint32_t> _items;
};

/*
 * Counts capsule contacts and sphere hits with a counting-sorted grid of cells on the x-z plane.
 * Contacts rebuilds the grid for its frame through File, then compares each capsule with the
 * neighbouring cells and with every box. SphereQueries only reads what that rebuild left, so
 * Contacts must have run before it. Both rely on Cell numbering the cells row by row, which keeps
 * neighbouring columns together in _items.
 */
#include "UniformGrid.h"

#include <algorithm>
#include <cmath>

using Engine::ColliderShape;
using Engine::Vector3;

// A cell is as wide as the farthest touching centres, 2 * 0.4 + 0.01 = 0.81 for radius 0.4, so a
// touching neighbour is at most one cell away. A 40-wide field with its one-unit margins holds 42
// / 0.81 = 51 whole cells, and the added one makes 52 columns.
UniformGrid::UniformGrid(float radius, const std::vector<CrowdFieldLayout::Barricade>& barricades, float width,
                         float length)
    : _radius(radius), _cellSize(2.0f * radius + Offset), _minX(-width * 0.5f - 1.0f), _minZ(-length * 0.5f - 1.0f),
      _columns(static_cast<int>((width + 2.0f) / _cellSize) + 1),
      _rows(static_cast<int>((length + 2.0f) / _cellSize) + 1) {
    _boxes.push_back(ColliderShape::Box({0, -0.5f, 0}, {width * 0.5f, 0.5f, length * 0.5f}, {1, 0, 0}));
    _boxes.push_back(ColliderShape::Box({0, 1, length * 0.5f + 1.0f}, {width * 0.5f, 1, 1}, {1, 0, 0}));
    for (const CrowdFieldLayout::Barricade& barricade : barricades) {
        _boxes.push_back(ColliderShape::Box(barricade.position, {3, 1, 0.5f},
                                            barricade.turned ? Vector3{0, 0, -1} : Vector3{1, 0, 0}));
    }
}

// Points beyond the margins land in the nearest edge cell, so no walker is left unfiled.
int UniformGrid::Cell(float x, float z) const {
    const int column = std::clamp(static_cast<int>(std::floor((x - _minX) / _cellSize)), 0, _columns - 1);
    const int row = std::clamp(static_cast<int>(std::floor((z - _minZ) / _cellSize)), 0, _rows - 1);
    return row * _columns + column;
}

void UniformGrid::File(const CrowdTrajectories& trajectories, int frame) {
    const auto count = static_cast<std::size_t>(trajectories.Agents());
    _capsules.resize(count);
    _start.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Vector2 at = trajectories.At(frame, static_cast<int>(i));
        _capsules[i] = ColliderShape::Capsule({at.x, 1.0f, at.y}, _radius, 1.0f - _radius);
        ++_start[static_cast<std::size_t>(Cell(at.x, at.y)) + 1];
    }
    // Counts sit one slot late, so the running sum turns 0, 2, 0, 1 into 0, 2, 2, 3: a cell owns
    // _items from its own entry up to the next one.
    for (std::size_t cell = 1; cell < _start.size(); ++cell) {
        _start[cell] += _start[cell - 1];
    }
    _items.resize(count);
    // Write positions advance in a copy, as _start must keep the cell bounds for the lookups.
    std::vector<std::uint32_t> next(_start.begin(), _start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 c = _capsules[i].center;
        _items[next[static_cast<std::size_t>(Cell(c.x, c.z))]++] = static_cast<std::uint32_t>(i);
    }
}

std::size_t UniformGrid::Contacts(const CrowdTrajectories& trajectories, int frame) {
    File(trajectories, frame);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < _capsules.size(); ++i) {
        const ColliderShape& self = _capsules[i];
        const int cell = Cell(self.center.x, self.center.z);
        const int column = cell % _columns;
        const int row = cell / _columns;
        for (int z = std::max(row - 1, 0); z <= std::min(row + 1, _rows - 1); ++z) {
            // Clamping the column keeps the span from wrapping into another row.
            const auto first = static_cast<std::size_t>(z * _columns + std::max(column - 1, 0));
            const auto last = static_cast<std::size_t>(z * _columns + std::min(column + 1, _columns - 1));
            for (std::uint32_t k = _start[first]; k < _start[last + 1]; ++k) {
                const std::uint32_t j = _items[k];
                // The test j > i counts a pair once and skips the capsule itself.
                pairs += j > i && ColliderShape::Touching(self, _capsules[j], Offset) ? 1 : 0;
            }
        }
        for (const ColliderShape& box : _boxes) {
            pairs += ColliderShape::Touching(self, box, Offset) ? 1 : 0;
        }
    }
    return pairs;
}

std::size_t UniformGrid::SphereQueries(const std::vector<Vector3>& centers, float radius) const {
    std::size_t hits = 0;
    // Capsules are filed by centre, so the searched square grows by their radius: 2 + 0.4 = 2.4
    // each way.
    const float reach = radius + _radius;
    for (const Vector3& center : centers) {
        const int low = Cell(center.x - reach, center.z - reach);
        const int high = Cell(center.x + reach, center.z + reach);
        for (int z = low / _columns; z <= high / _columns; ++z) {
            const auto first = static_cast<std::size_t>(z * _columns + low % _columns);
            const auto last = static_cast<std::size_t>(z * _columns + high % _columns);
            for (std::uint32_t k = _start[first]; k < _start[last + 1]; ++k) {
                hits += _capsules[_items[k]].DistanceTo(center) <= radius ? 1 : 0;
            }
        }
    }
    return hits;
}

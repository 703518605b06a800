#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Engine {

// Points on the ground (x and z) filed by a counting sort in square cells over the box that holds
// them, so that the items of a row of cells lie side by side and a query around a point reads a
// few contiguous runs. For many small things that move every step (agents keeping apart); the
// cells grow when the points are spread too thinly for the table to stay near their count.
class CellList {
public:
    // Starts a filing with cells at least `cellSize` wide (positive).
    void Begin(float cellSize);
    // Points that are not finite are left out.
    void Add(std::uint32_t item, float x, float z);
    void End();

    float CellSize() const { return _cellSize; }

    // Calls visit(item) once for every item filed in a cell that the box touches.
    template <class Visit>
    void ForEachInBox(float minX, float minZ, float maxX, float maxZ, Visit&& visit) const {
        if (_items.empty() || maxX < _minX - _cellSize || maxZ < _minZ - _cellSize || minX > _maxX + _cellSize ||
            minZ > _maxZ + _cellSize) {
            return;
        }
        VisitRuns(Column(minX), Column(maxX), Row(minZ), Row(maxZ), visit);
    }
    template <class Visit>
    void ForEachNear(float x, float z, float reach, Visit&& visit) const {
        ForEachInBox(x - reach, z - reach, x + reach, z + reach, visit);
    }
    // The items of a cell and of the eight around it; cells off the table count as empty.
    template <class Visit>
    void ForEachAroundCell(int column, int row, Visit&& visit) const {
        const int x0 = std::max(column - 1, 0);
        const int x1 = std::min(column + 1, _columns - 1);
        const int z0 = std::max(row - 1, 0);
        const int z1 = std::min(row + 1, _rows - 1);
        if (!_items.empty() && x0 <= x1 && z0 <= z1) {
            VisitRuns(x0, x1, z0, z1, visit);
        }
    }
    // Walks the cells crossed by the ground track of origin + t * direction for t in [t0, t1],
    // nearest first, calling visit(column, row, tEnter), which returns false to stop. The track
    // must stay near the table (clip it to the filed items' bounds first).
    template <class Visit>
    void WalkRay(float originX, float originZ, float directionX, float directionZ, float t0, float t1,
                 Visit&& visit) const;

private:
    struct Point {
        std::uint32_t item;
        float x;
        float z;
    };

    int Clamped(float offset, int count) const {
        const float cell = std::floor(offset / _cellSize);
        return cell <= 0.0f ? 0 : (cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell));
    }
    int Column(float x) const { return Clamped(x - _minX, _columns); }
    int Row(float z) const { return Clamped(z - _minZ, _rows); }

    template <class Visit>
    void VisitRuns(int x0, int x1, int z0, int z1, Visit& visit) const {
        for (int row = z0; row <= z1; ++row) {
            const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns);
            for (std::uint32_t i = _cellStart[first + x0]; i < _cellStart[first + x1 + 1]; ++i) {
                visit(_items[i]);
            }
        }
    }

    float _cellSize = 1.0f;
    float _minX = 0.0f;
    float _minZ = 0.0f;
    float _maxX = 0.0f;
    float _maxZ = 0.0f;
    int _columns = 1;
    int _rows = 1;
    std::vector<Point> _points;
    std::vector<std::uint32_t> _cellStart;
    std::vector<std::uint32_t> _items;
};

template <class Visit>
void CellList::WalkRay(float originX, float originZ, float directionX, float directionZ, float t0, float t1,
                       Visit&& visit) const {
    if (_items.empty() || !(t0 <= t1)) {
        return;
    }
    // In cell units from the table's corner.
    const float ox = (originX - _minX) / _cellSize;
    const float oz = (originZ - _minZ) / _cellSize;
    const float dx = directionX / _cellSize;
    const float dz = directionZ / _cellSize;
    auto cellAt = [](float at) {
        const float limit = 1.0e9f; // never reached near the table; keeps the conversion defined
        const float floored = std::floor(at);
        return static_cast<int>(floored > -limit ? (floored < limit ? floored : limit) : -limit);
    };
    int column = cellAt(ox + dx * t0);
    int row = cellAt(oz + dz * t0);
    const int lastColumn = cellAt(ox + dx * t1);
    const int lastRow = cellAt(oz + dz * t1);
    const int stepX = dx > 0.0f ? 1 : -1;
    const int stepZ = dz > 0.0f ? 1 : -1;
    auto boundary = [](int cell, int step, float origin, float direction) {
        return direction == 0.0f ? INFINITY : (static_cast<float>(step > 0 ? cell + 1 : cell) - origin) / direction;
    };
    float nextX = boundary(column, stepX, ox, dx);
    float nextZ = boundary(row, stepZ, oz, dz);
    const float deltaX = dx != 0.0f ? 1.0f / std::fabs(dx) : INFINITY;
    const float deltaZ = dz != 0.0f ? 1.0f / std::fabs(dz) : INFINITY;
    const long long cells =
        std::llabs(static_cast<long long>(lastColumn) - column) + std::llabs(static_cast<long long>(lastRow) - row) + 1;
    float enter = t0;
    for (long long visited = 0; visited < cells; ++visited) {
        if (!visit(column, row, enter)) {
            return;
        }
        if (nextX < nextZ) {
            enter = nextX;
            nextX += deltaX;
            column += stepX;
        } else {
            enter = nextZ;
            nextZ += deltaZ;
            row += stepZ;
        }
        if (enter > t1) {
            return;
        }
    }
}

} // namespace Engine

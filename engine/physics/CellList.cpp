/*
 * Files ground points into a table of cells by counting sort. Begin, the Adds and End must run in
 * that order: Begin empties the items, so queries find nothing until End has sized the table and
 * sorted the points into it.
 */
#include "engine/physics/CellList.h"

#include <stdexcept>
#include <string>

namespace Engine {

void CellList::Begin(float cellSize) {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        throw std::invalid_argument("cell list: cell size " + std::to_string(cellSize) + " is not positive");
    }
    _cellSize = cellSize;
    _points.clear();
    _items.clear();
}

void CellList::Add(std::uint32_t item, float x, float z) {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        return;
    }
    if (_points.empty()) {
        _minX = _maxX = x;
        _minZ = _maxZ = z;
    } else {
        _minX = std::min(_minX, x);
        _maxX = std::max(_maxX, x);
        _minZ = std::min(_minZ, z);
        _maxZ = std::max(_maxZ, z);
    }
    _points.push_back({item, x, z});
}

void CellList::End() {
    if (_points.empty()) {
        return;
    }
    // Never many more cells than points: spread-out points get wider cells.
    const double limit = 4.0 * static_cast<double>(_points.size()) + 1024.0;
    const double spanX = static_cast<double>(_maxX) - _minX;
    const double spanZ = static_cast<double>(_maxZ) - _minZ;
    double columns = std::floor(spanX / _cellSize) + 1.0;
    double rows = std::floor(spanZ / _cellSize) + 1.0;
    if (columns * rows > limit) {
        // The first term bounds the cell count by area. The second serves points in a line, where
        // one span is 0 and so is the area.
        _cellSize =
            static_cast<float>(std::max(std::sqrt(spanX * spanZ / limit), std::max(spanX, spanZ) / limit)) * 1.01f;
        columns = std::floor(spanX / _cellSize) + 1.0;
        rows = std::floor(spanZ / _cellSize) + 1.0;
    }
    _columns = static_cast<int>(columns);
    _rows = static_cast<int>(rows);
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cells + 1, 0);
    for (const Point& point : _points) {
        // Counts sit one place up, so that the running sum below turns each into its cell's end.
        ++_cellStart[static_cast<std::size_t>(Row(point.z)) * _columns + Column(point.x) + 1];
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        _cellStart[cell + 1] += _cellStart[cell];
    }
    _items.resize(_points.size());
    // Filled back to front, leaving each cell's start where it belongs and its items in filing order.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) { // NOLINT(modernize-loop-convert)
        const std::size_t cell = static_cast<std::size_t>(Row(it->z)) * _columns + Column(it->x);
        _items[--_cellStart[cell + 1]] = it->item;
    }
    // Filling left each start one place too high. With counts 2, 0, 1 the table goes from 0, 0, 2,
    // 2 to 0, 2, 2, 3.
    for (std::size_t cell = 0; cell < cells; ++cell) {
        _cellStart[cell] = _cellStart[cell + 1];
    }
    _cellStart[cells] = static_cast<std::uint32_t>(_points.size());
}

} // namespace Engine

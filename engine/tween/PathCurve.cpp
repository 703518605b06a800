/*
 * Turns a list of points into a curve that can be asked for its position at a given distance. The
 * constructor checks its input, steps through the curve with Sample and adds up the straight gaps
 * between samples in _lengths. PointAtDistance searches that table to get from a distance back to
 * a segment and a parameter. The lengths are sums of chords, so they follow a bent curve more
 * closely as the resolution rises.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

PathCurve::PathCurve(std::vector<Vector3> points, PathType type, int resolution)
    : _points(std::move(points)), _type(type) {
    if (_points.empty()) {
        throw std::invalid_argument("PathCurve: a path needs at least one point");
    }
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const Vector3 p = _points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            throw std::invalid_argument("PathCurve: point " + std::to_string(i) + " is not finite");
        }
    }
    // PointOnSegment treats whatever is not Linear as CatmullRom, so a stray value has to be
    // stopped here.
    if (type != PathType::Linear && type != PathType::CatmullRom) {
        throw std::invalid_argument("PathCurve: path type " + std::to_string(static_cast<int>(type)) +
                                    " is not a value of Engine::PathType");
    }
    // Tested before the cast to std::size_t, which would turn a negative resolution into a huge
    // one.
    if (resolution < 1) {
        throw std::invalid_argument("PathCurve: the resolution must be at least 1 sample per segment, got " +
                                    std::to_string(resolution));
    }
    _resolution = static_cast<std::size_t>(resolution);
    // Three points at resolution 10 give 2 * 10 + 1 = 21 samples; a single point gives one sample
    // and a length of 0.
    const std::size_t samples = SegmentCount() * _resolution + 1;
    _lengths.reserve(samples);
    _lengths.push_back(0.0f);
    Vector3 previous = _points.front();
    for (std::size_t i = 1; i < samples; ++i) {
        const Vector3 next = Sample(i);
        _lengths.push_back(_lengths.back() + Vector3::Distance(previous, next));
        previous = next;
    }
}

Vector3 PathCurve::PointAtDistance(float distance) const {
    // Written as a negation so that a NaN distance also yields the first point.
    if (!(distance > 0.0f)) {
        return _points.front();
    }
    if (distance >= Length()) {
        return _points.back();
    }
    // The first sample beyond the distance; the point lies between it and the one before.
    const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    // Here 0 < distance < Length() and the first entry is 0, so upper is at least 1 and never past
    // the table.
    const std::size_t upper = static_cast<std::size_t>(after - _lengths.begin());
    const std::size_t lower = upper - 1;
    const float span = _lengths[upper] - _lengths[lower];
    const float fraction = span > 0.0f ? (distance - _lengths[lower]) / span : 0.0f;
    const std::size_t segment = std::min(lower / _resolution, SegmentCount() - 1);
    // At resolution 10, lower = 13 and fraction = 0.5 give segment 1 and u = (13 - 10 + 0.5) / 10
    // = 0.35.
    const float u = (static_cast<float>(lower - segment * _resolution) + fraction) / static_cast<float>(_resolution);
    return PointOnSegment(segment, u);
}

float PathCurve::DistanceAtPoint(std::size_t index) const {
    if (index >= _points.size()) {
        throw std::out_of_range("PathCurve::DistanceAtPoint: index " + std::to_string(index) + " is past the " +
                                std::to_string(_points.size()) + " points");
    }
    return _lengths[index * _resolution];
}

Vector3 PathCurve::Sample(std::size_t sample) const {
    // The last sample has no segment of its own: with 2 segments at resolution 10, sample 20 is
    // held at segment 1 and gets u = 1.
    const std::size_t segment = std::min(sample / _resolution, SegmentCount() - 1);
    const float u = static_cast<float>(sample - segment * _resolution) / static_cast<float>(_resolution);
    return PointOnSegment(segment, u);
}

Vector3 PathCurve::PointOnSegment(std::size_t segment, float u) const {
    const Vector3 p1 = _points[segment];
    const Vector3 p2 = _points[segment + 1];
    if (u <= 0.0f) {
        return p1; // the waypoints themselves, not a rounded evaluation of the curve
    }
    if (u >= 1.0f) {
        return p2;
    }
    if (_type == PathType::Linear) {
        return Vector3::Lerp(p1, p2, u);
    }
    // Uniform Catmull-Rom; the end points stand in for the missing neighbours.
    const Vector3 p0 = segment > 0 ? _points[segment - 1] : p1;
    const Vector3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0.5 the weights of p0, p1, p2 and p3 are -0.0625, 0.5625, 0.5625 and -0.0625.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

} // namespace Engine

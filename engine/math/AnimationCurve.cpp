/*
 * Builds curves from keys and evaluates them. Construction sorts the keys by time, and both the
 * tangent computation and the segment search depend on that order. An empty curve evaluates to 0.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and can form a step in the curve.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points) {
        keys.push_back({time, value, 0.0f, 0.0f});
    }
    // Sorting happens here, before the tangents, so neighbours below are neighbours in time.
    AnimationCurve curve(std::move(keys));
    auto& k = curve._keys;
    for (std::size_t i = 1; i + 1 < k.size(); ++i) {
        const float span = k[i + 1].time - k[i - 1].time;
        // The slope between the two neighbours: for (0,0), (1,3), (2,4) the middle key gets 4 / 2
        // = 2.
        const float slope = span > 0.0f ? (k[i + 1].value - k[i - 1].value) / span : 0.0f;
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return curve;
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Time now lies strictly between the first and last key, so next has a key before it and is
    // not the end.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor span. With zero tangents, keys (0,0)
    // and (2,10) give 5 at time 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Engine

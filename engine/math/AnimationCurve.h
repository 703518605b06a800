#pragma once

#include <vector>

namespace Engine {

// A designer curve: keys of (time, value) with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys and clamped outside the first and last key.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // Keys with tangents chosen so the curve passes smoothly through each (0 at the ends).
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys; // sorted by time
};

} // namespace Engine

/*
 * Samples keyframes by finding the two keys around a time with a binary search and blending their
 * values. The search relies on keys in ascending time order. A property without keys leaves the
 * pose's value as the caller set it.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace Engine {
namespace {

// The pair of keys around `time` and how far between them it lies.
template <class Key>
struct Bracket {
    const Key* before;
    const Key* after;
    float weight;
};

// `keys` must not be empty, which Sample checks first; the returned pointers point into it.
template <class Key>
Bracket<Key> FindBracket(const std::vector<Key>& keys, float time) {
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) {
        return {&keys.front(), &keys.front(), 0.0f};
    }
    if (after == keys.end()) {
        return {&keys.back(), &keys.back(), 0.0f};
    }
    // A time exactly on a key takes that key as `before`, with weight 0. Keys at 1 s and 3 s
    // sampled at 1.5 s give 0.5 / 2 = 0.25.
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    const float weight = span > 0.0f ? (time - before.time) / span : 1.0f;
    return {&before, &*after, weight};
}

Vector3 SampleVector(const std::vector<Vector3Key>& keys, float time) {
    const Bracket<Vector3Key> b = FindBracket(keys, time);
    return Vector3::Lerp(b.before->value, b.after->value, b.weight);
}

Quaternion SampleQuaternion(const std::vector<QuaternionKey>& keys, float time) {
    const Bracket<QuaternionKey> b = FindBracket(keys, time);
    return Quaternion::Slerp(b.before->value, b.after->value, b.weight);
}

} // namespace

void AnimationTrack::Sample(float time, LocalPose& pose) const {
    if (!position.empty()) {
        pose.position = SampleVector(position, time);
    }
    // Quaternion keys win when a track has both kinds.
    if (!rotation.empty()) {
        pose.rotation = SampleQuaternion(rotation, time);
    } else if (!eulerRotation.empty()) {
        pose.rotation = Quaternion::Euler(SampleVector(eulerRotation, time));
    }
    if (!scale.empty()) {
        pose.scale = SampleVector(scale, time);
    }
}

} // namespace Engine

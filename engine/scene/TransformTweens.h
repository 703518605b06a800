#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <vector>

// Tweens of a transform. Each dies silently with the transform's object; give it an owner
// (SetOwner) when it must also die with the component that started it.
namespace Engine::Tweens {

inline ValueTweenHandle<Vector3> Move(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return tweens.To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration)
        .SetTarget(transform.Object().Watch());
}

inline ValueTweenHandle<Vector3> MoveLocal(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return tweens
        .To<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration)
        .SetTarget(transform.Object().Watch());
}

enum class Axis { X, Y, Z };

// One axis of the world position; the other two stay free for other movers.
inline ValueTweenHandle<float> MoveAxis(TweenManager& tweens, Transform& transform, Axis axis, float to,
                                        float duration) {
    Transform* t = &transform;
    auto get = [t, axis] {
        const Vector3 p = t->Position();
        return axis == Axis::X ? p.x : (axis == Axis::Y ? p.y : p.z);
    };
    auto set = [t, axis](float value) {
        Vector3 p = t->Position();
        (axis == Axis::X ? p.x : (axis == Axis::Y ? p.y : p.z)) = value;
        t->SetPosition(p);
    };
    return tweens.To<float>(get, set, to, duration).SetTarget(transform.Object().Watch());
}

inline ValueTweenHandle<Vector3> Scale(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return tweens.To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration)
        .SetTarget(transform.Object().Watch());
}

// Shakes the local scale around its start and returns it there.
inline TweenHandle PunchScale(TweenManager& tweens, Transform& transform, Vector3 punch, float duration,
                              int vibrato = 10, float elasticity = 1.0f) {
    Transform* t = &transform;
    return tweens
        .Punch([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
               elasticity)
        .SetTarget(transform.Object().Watch());
}

// Moves the world position through the waypoints.
inline TweenHandle Path(TweenManager& tweens, Transform& transform, std::vector<Vector3> waypoints, float duration,
                        PathType type = PathType::CatmullRom, int resolution = 10) {
    Transform* t = &transform;
    return tweens
        .Path([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, std::move(waypoints), duration,
              type, resolution)
        .SetTarget(transform.Object().Watch());
}

} // namespace Engine::Tweens

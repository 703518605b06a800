#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/LeafTween.h"

#include <functional>

namespace Engine {

// Shakes a value around where it was when the tween began: it swings toward
// start + punch and back, vibrato times over the duration, ever smaller, and ends
// exactly on the start value. elasticity (0 to 1) scales the swings past the start
// on the far side: 0 never crosses it, 1 swings as far either way.
class PunchTween final : public LeafTween {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
               double duration, int vibrato, float elasticity);

private:
    void OnBegin() override;
    void Apply(float eased) override;

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _punch;
    Vector3 _start;
    int _vibrato;
    float _elasticity;
};

} // namespace Engine

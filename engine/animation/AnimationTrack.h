#pragma once

#include "engine/animation/LocalPose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

struct Vector3Key {
    float time = 0.0f;
    Vector3 value;

    void VisitFields(FieldVisitor& fields) {
        fields.Required("time", time);
        fields.Required("value", value);
    }
};

// In files the value is Euler degrees, as every rotation is.
struct QuaternionKey {
    float time = 0.0f;
    Quaternion value;

    void VisitFields(FieldVisitor& fields) {
        fields.Required("time", time);
        fields.Required("value", value);
    }
};

// Keyframes of one transform below the controller's object. Each property is driven only when
// it has keys; values between keys are interpolated linearly (rotations along the shorter arc,
// Euler angles angle by angle so that a designer's 0 -> 350 degree key turns the long way round).
// Before the first key the first value holds, after the last key the last.
struct AnimationTrack {
    std::string path;                      // "Model/Arm" relative to the controller's object; empty: the object itself
    std::vector<Vector3Key> position;      // local position
    std::vector<QuaternionKey> rotation;   // local rotation; use either this or eulerRotation
    std::vector<Vector3Key> eulerRotation; // local rotation as Euler degrees
    std::vector<Vector3Key> scale;         // local scale

    void VisitFields(FieldVisitor& fields) {
        fields.Field("path", path);
        fields.Field("position", position);
        fields.Field("rotation", rotation);
        fields.Field("eulerRotation", eulerRotation);
        fields.Field("scale", scale);
    }

    bool DrivesPosition() const { return !position.empty(); }
    bool DrivesRotation() const { return !rotation.empty() || !eulerRotation.empty(); }
    bool DrivesScale() const { return !scale.empty(); }

    // Overwrites the properties this track drives with their values at `time`.
    void Sample(float time, LocalPose& pose) const;
};

} // namespace Engine

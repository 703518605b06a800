#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// composed through the parents on demand (scale, then rotation, then translation at each level).
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 value) { _localPosition = value; }
    void SetLocalRotation(Quaternion value) { _localRotation = value; }
    void SetLocalScale(Vector3 value) { _localScale = value; }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void LookAt(Vector3 worldPoint);
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    // Copies the local values of another transform (used when copying objects).
    void CopyLocalValues(const Transform& other);

private:
    SceneObject* _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

} // namespace Engine

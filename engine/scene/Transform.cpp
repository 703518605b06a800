/*
 * Converts between local and world space by recursing through the parents, with only local values
 * stored. Nothing is cached, so a change to a parent shows in the next read, and each world query
 * costs one step per ancestor. The world setters convert back to parent space before storing.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {
Vector3 DivideSafe(Vector3 v, Vector3 scale) {
    // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}
} // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated
    // child sits under an unevenly scaled parent.
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    // Normalizing keeps rounding errors from the product out of the stored rotation.
    _localRotation = parent != nullptr ? (parent->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // With position (5, 0, 0), scale 2 and no rotation, local (1, 0, 0) becomes (7, 0, 0) in the
    // parent's space.
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    // Undoes the outermost ancestor first, then this level in the reverse of TransformPoint's
    // order: (7 - 5) / 2 gives 1 again.
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return DivideSafe(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

void Transform::LookAt(Vector3 worldPoint) {
    const Vector3 position = Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if ((worldPoint - position).SqrLength() > 1e-12f) {
        SetRotation(Quaternion::Facing(position, worldPoint));
    }
}

void Transform::CopyLocalValues(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
}

} // namespace Engine

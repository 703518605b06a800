/*
 * Finds a scene's main camera and converts between screen pixels, world points and renderer
 * matrices. The point queries share one path: HalfExtent validates the settings and gives the
 * view's half size, pixels are mapped to or from -1..1, and the transform's rotation and position
 * lead between camera and world space. Screen size and aspect are asked for on each call rather
 * than stored; an override set by SetAspect replaces the aspect but not the pixel size.
 */
#include "engine/camera/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Searches depth first, an object before its children, so the first match in hierarchy order wins.
// An inactive object cuts off its whole subtree.
Camera* FindMain(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Tag() == Camera::MainCameraTag) {
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (camera->Enabled() && !camera->IsDestroyed()) {
                return camera;
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Camera* found = FindMain(object.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Camera* Camera::Main(const Scene& scene) {
    for (const SceneObject* root : scene.Roots()) {
        if (Camera* found = FindMain(*root)) {
            return found;
        }
    }
    return nullptr;
}

float Camera::Aspect() const {
    // 0 marks an unset override; SetAspect accepts positive values only, so the two cannot be
    // confused.
    if (_aspectOverride > 0.0f) {
        return _aspectOverride;
    }
    return App().GetScreen().Aspect();
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        throw std::invalid_argument("camera \"" + Object().Path() + "\": aspect " + std::to_string(aspect) +
                                    " must be a positive number");
    }
    _aspectOverride = aspect;
}

Vector2 Camera::ScreenSize() const { return App().GetScreen().Size(); }

void Camera::Validate() const {
    const auto fail = [this](const char* field, float value, const char* rule) {
        throw std::invalid_argument("camera \"" + Object().Path() + "\": " + field + " " + std::to_string(value) + " " +
                                    rule);
    };
    // Only the size field of the projection in use is checked: a fieldOfView of 0 does not stop an
    // orthographic camera. Such a camera may also have a nearClip of 0 or less.
    if (IsOrthographic()) {
        if (!(orthographicSize > 0.0f) || !std::isfinite(orthographicSize)) {
            fail("orthographicSize", orthographicSize, "must be positive");
        }
    } else {
        if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
            fail("fieldOfView", fieldOfView, "must be between 0 and 180 degrees");
        }
        if (!(nearClip > 0.0f)) {
            fail("nearClip", nearClip, "must be positive for a perspective camera");
        }
    }
    if (!(farClip > nearClip) || !std::isfinite(farClip)) {
        fail("farClip", farClip, "must be beyond nearClip");
    }
}

Vector2 Camera::HalfExtent() const {
    Validate();
    // For perspective this is the half height at depth 1: 90 degrees gives tan 45 = 1, and an
    // aspect of 2 then makes the half width 2.
    const float halfHeight = IsOrthographic() ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector2 Camera::ToNormalized(Vector3 screenPoint) const {
    const Vector2 size = ScreenSize();
    // On a screen 800 pixels wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5, halfway from the centre
    // to the right edge.
    return {screenPoint.x / size.x * 2.0f - 1.0f, screenPoint.y / size.y * 2.0f - 1.0f};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const Vector2 half = HalfExtent();
    const Vector2 n = ToNormalized(screenPoint);
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 position = transform.Position();
    if (IsOrthographic()) {
        // Orthographic rays are parallel: the pixel moves the origin across the near plane, and
        // the direction is the same for all pixels.
        const Vector3 local(n.x * half.x, n.y * half.y, nearClip);
        return Ray(position + rotation * local, rotation * Vector3::Forward());
    }
    // The forward part is exactly 1, so multiplying by nearClip reaches the near plane;
    // normalising first would stop short of it for pixels off the centre.
    const Vector3 direction = rotation * Vector3(n.x * half.x, n.y * half.y, 1.0f);
    return Ray(position + direction * nearClip, direction);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector2 half = HalfExtent();
    const Transform& transform = GetTransform();
    const Vector3 local = transform.Rotation().Inverse() * (worldPoint - transform.Position());
    // Perspective extents grow with depth: with half.x = 1, a point at local x = 2 and depth 4
    // gives 2 / 4 = 0.5.
    const float depthScale = IsOrthographic() ? 1.0f : local.z;
    const Vector2 n(local.x / (half.x * depthScale), local.y / (half.y * depthScale));
    const Vector2 size = ScreenSize();
    return {(n.x + 1.0f) * 0.5f * size.x, (n.y + 1.0f) * 0.5f * size.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 half = HalfExtent();
    const Vector2 n = ToNormalized(screenPoint);
    // Undoes the depth division of WorldToScreenPoint, so z must hold a real depth: at z = 0 a
    // perspective camera returns its own position for every pixel.
    const float depthScale = IsOrthographic() ? 1.0f : screenPoint.z;
    const Vector3 local(n.x * half.x * depthScale, n.y * half.y * depthScale, screenPoint.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Matrix4 Camera::ViewMatrix() const {
    // The rightmost factor acts first. For an unrotated camera at z = -10, the world origin moves
    // to z = 10 and is then mirrored to -10, in front of the renderer's view.
    const Transform& transform = GetTransform();
    // Our forward is +z, the renderer's view looks down -z: mirror z after undoing the placement.
    return Matrix4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4::Rotation(transform.Rotation().Inverse()) *
           Matrix4::Translation(-transform.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
    Validate();
    if (IsOrthographic()) {
        return Matrix4::Orthographic(orthographicSize * Aspect(), orthographicSize, nearClip, farClip);
    }
    return Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

} // namespace Engine

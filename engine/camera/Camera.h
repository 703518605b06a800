#pragma once

#include "engine/camera/CameraProjection.h"
#include "engine/camera/Matrix4.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {

class Scene;

// The eye of a scene: it looks along its object's forward (+z), with +x to the right and +y up;
// the object's scale plays no part.
//
// Screen points are pixels measured from the bottom-left corner of the screen, y up, like the
// rest of the engine; the screen is the application's Screen. A front end whose mouse reports
// y from the top converts with y = screen height - mouse y. Screen points carry a depth as z:
// the distance in world units along the camera's forward from the camera's position.
//
// The view and projection matrices are for a GL-style renderer: view space is right-handed and
// looks down -z, clip depth runs from -1 at the near plane to 1 at the far plane.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    CameraProjection projection = CameraProjection::Perspective;
    float fieldOfView = 60.0f;     // vertical, degrees; perspective only
    float orthographicSize = 5.0f; // half the view height in world units; orthographic only
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("projection", projection);
        fields.Field("fieldOfView", fieldOfView);
        fields.Field("orthographicSize", orthographicSize);
        fields.Field("nearClip", nearClip);
        fields.Field("farClip", farClip);
        fields.Field("backgroundColor", backgroundColor);
    }

    // The enabled camera on an active object tagged "MainCamera", searched through the scene
    // (keep the result rather than asking every frame); null when there is none.
    static Camera* Main(const Scene& scene);

    bool IsOrthographic() const { return projection == CameraProjection::Orthographic; }
    // Width over height: the screen's unless set here.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectOverride = 0.0f; }
    Vector2 ScreenSize() const;

    // The ray from the near plane through the screen point (its z is not used).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixels from the bottom-left and, as z, the depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at depth screenPoint.z behind the screen point; the inverse of the above.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Throws std::invalid_argument naming the object and the field for settings that cannot
    // make a view (every query checks them).
    void Validate() const;

private:
    // Half the view's extent at depth 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtent() const;
    // The screen point as -1..1 across the screen.
    Vector2 ToNormalized(Vector3 screenPoint) const;

    float _aspectOverride = 0.0f; // 0: follow the screen
};

} // namespace Engine

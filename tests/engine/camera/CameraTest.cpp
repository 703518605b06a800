/*
 * Checks the camera's conversions between screen pixels and the world, its matrices, the choice of
 * the main camera and the rejection of bad settings. The tests load a scene through CameraFixture,
 * add a camera and compare results with values worked out from a 720 x 1280 screen whose origin is
 * the bottom-left corner. Screen points carry the depth along the camera's forward axis as z,
 * which lets a point be taken to the screen and back. Several tests run once per projection, with
 * a new fixture each time. Settings are public fields, so they must be set before the conversion
 * that is to use them.
 */
#include "CameraFixture.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Camera;
using Engine::CameraProjection;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// For world units and depths; pixel comparisons use wider limits, because coordinates above a
// thousand lose more to float rounding.
constexpr float Tolerance = 1e-3f;

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& context) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

// The angle has no sign and does not depend on the lengths. Rounding can push the cosine of two
// parallel vectors just past 1, where acos gives NaN, so it is clamped first.
float AngleDegrees(Vector3 a, Vector3 b) {
    const float cosine = Vector3::Dot(a.Normalized(), b.Normalized());
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))) * Engine::Mathf::Rad2Deg;
}

// Turned about all three axes, so that swapped axes or a wrong order of rotation would show in the
// results.
const Quaternion Tilted = Quaternion::Euler({35.0f, -20.0f, 5.0f});

} // namespace

TEST(Camera, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
    const Vector3 screenPoints[] = {{0.0f, 0.0f, 0.0f},
                                    {360.0f, 640.0f, 0.0f},
                                    {719.0f, 1279.0f, 0.0f},
                                    {100.0f, 1100.0f, 0.0f},
                                    {650.0f, 30.0f, 0.0f}};
    // Distances run along the ray from its origin on the near plane. They are not depths: away
    // from the centre of a perspective view, a point at distance d lies less than d deeper than
    // the near plane.
    const float distances[] = {0.0f, 1.0f, 12.5f, 300.0f};
    for (const CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        CameraFixture fixture;
        fixture.Load();
        Camera& camera = fixture.AddCamera({3.0f, 20.0f, -15.0f}, Tilted, projection);
        // Matters to the orthographic pass only.
        camera.orthographicSize = 8.0f;
        for (const Vector3 p : screenPoints) {
            for (const float d : distances) {
                const std::string context = std::string(camera.IsOrthographic() ? "orthographic" : "perspective") +
                                            " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                            "), distance " + std::to_string(d);
                const Vector3 world = camera.ScreenPointToRay(p).GetPoint(d);
                // The z of this result is the depth, which ScreenToWorldPoint needs below to find
                // the same world point again.
                const Vector3 back = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(back.x, p.x, 0.05f) << context;
                EXPECT_NEAR(back.y, p.y, 0.05f) << context;
                // At distance 0 the depth equals nearClip, so rounding may land it slightly below.
                EXPECT_GE(back.z, camera.nearClip - Tolerance) << context << ": the ray starts on the near plane";
                ExpectNear(camera.ScreenToWorldPoint(back), world, 0.01f, context);
            }
        }
    }
}

TEST(Camera, CentreRayRunsAlongForwardFromTheNearPlane) {
    for (const CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        CameraFixture fixture;
        fixture.Load();
        const Vector3 position(-4.0f, 9.0f, 2.0f);
        Camera& camera = fixture.AddCamera(position, Tilted, projection);
        camera.nearClip = 0.5f;
        const Vector3 forward = camera.GetTransform().Forward();
        // The centre of the 720 x 1280 screen.
        const Engine::Ray ray = camera.ScreenPointToRay({360.0f, 640.0f, 0.0f});
        const std::string context = camera.IsOrthographic() ? "orthographic" : "perspective";
        ExpectNear(ray.direction, forward, Tolerance, context);
        ExpectNear(ray.origin, position + forward * 0.5f, Tolerance, context);
    }
}

TEST(Camera, FieldOfViewIsVerticalAndWidthFollowsTheAspect) {
    CameraFixture fixture;
    fixture.Load();
    Camera& camera = fixture.AddCamera({}, Quaternion::Identity());
    camera.fieldOfView = 60.0f;
    const Vector3 forward = Vector3::Forward();
    const float aspect = 720.0f / 1280.0f;
    // The aspect scales the tangent, not the angle: tan 30 is 0.577, times 0.5625 is 0.325, which
    // is about 18 degrees. Scaling the angle itself would give 16.9.
    const float expectedHalfWidth =
        std::atan(std::tan(30.0f * Engine::Mathf::Deg2Rad) * aspect) * Engine::Mathf::Rad2Deg;

    EXPECT_NEAR(AngleDegrees(camera.ScreenPointToRay({360.0f, 1280.0f, 0.0f}).direction, forward), 30.0f, 0.01f);
    EXPECT_NEAR(AngleDegrees(camera.ScreenPointToRay({720.0f, 640.0f, 0.0f}).direction, forward), expectedHalfWidth,
                0.01f);
    // The angles above have no sign, so a mirrored view would pass them. These two checks settle
    // the direction.
    EXPECT_GT(camera.ScreenPointToRay({720.0f, 640.0f, 0.0f}).direction.x, 0.0f) << "the right edge looks right";
    EXPECT_GT(camera.ScreenPointToRay({360.0f, 1280.0f, 0.0f}).direction.y, 0.0f) << "the top edge looks up";
}

TEST(Camera, OrthographicSizeIsHalfTheViewHeight) {
    CameraFixture fixture;
    fixture.Load();
    Camera& camera = fixture.AddCamera({1.0f, 2.0f, 3.0f}, Quaternion::Identity(), CameraProjection::Orthographic);
    camera.orthographicSize = 10.0f;
    // An orthographic camera may have its near plane at 0. Rays then start at the camera's own
    // depth, z = 3.
    camera.nearClip = 0.0f;
    const float halfWidth = 10.0f * 720.0f / 1280.0f;
    const Engine::Ray corner = camera.ScreenPointToRay({0.0f, 0.0f, 0.0f});
    // The half width is 10 x 0.5625 = 5.625, so the bottom-left corner lies at x = 1 - 5.625 =
    // -4.625 and y = 2 - 10 = -8.
    ExpectNear(corner.origin, {1.0f - halfWidth, 2.0f - 10.0f, 3.0f}, Tolerance, "bottom-left corner");
    ExpectNear(corner.direction, Vector3::Forward(), Tolerance, "orthographic rays are parallel");
    ExpectNear(camera.ScreenPointToRay({720.0f, 1280.0f, 0.0f}).origin, {1.0f + halfWidth, 12.0f, 3.0f}, Tolerance,
               "top-right corner");
}

TEST(Camera, AspectFollowsTheScreenUnlessSet) {
    CameraFixture fixture;
    fixture.Load();
    Camera& camera = fixture.AddCamera({}, Quaternion::Identity(), CameraProjection::Orthographic);
    EXPECT_FLOAT_EQ(camera.Aspect(), 720.0f / 1280.0f);

    // The camera already exists here, so the aspect must be read from the screen when asked for,
    // not stored at creation.
    fixture.app.GetScreen().SetSize(1080, 2340);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 2340.0f);
    // The screen's right edge now lies at the new half width, in the new pixel range.
    EXPECT_NEAR(camera.ScreenPointToRay({1080.0f, 1170.0f, 0.0f}).origin.x, 5.0f * 1080.0f / 2340.0f, Tolerance);
    // The default orthographic size is 5, so a point 5 up lies on the top edge, at the new height
    // of 2340 pixels.
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 5.0f, 1.0f}).y, 2340.0f, 0.01f);

    // A set aspect changes the width of the view but not the pixel range: x = 1080 is still the
    // right edge, now at 5 x 2 = 10.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_NEAR(camera.ScreenPointToRay({1080.0f, 1170.0f, 0.0f}).origin.x, 10.0f, Tolerance);
    // Goes back to following the current screen size.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 2340.0f);
}

TEST(Camera, PointsBehindTheCameraHaveNegativeDepth) {
    CameraFixture fixture;
    fixture.Load();
    Camera& camera = fixture.AddCamera({0.0f, 0.0f, 10.0f}, Quaternion::Identity());
    // Depth is signed along forward and counted from the camera: 4 - 10 = -6 behind it, 14 - 10 =
    // 4 in front.
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 4.0f}).z, -6.0f, Tolerance);
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 14.0f}).z, 4.0f, Tolerance);
}

TEST(Camera, MatricesMapWorldPointsLikeWorldToScreenPoint) {
    for (const CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        CameraFixture fixture;
        fixture.Load();
        Camera& camera = fixture.AddCamera({2.0f, 15.0f, -12.0f}, Tilted, projection);
        camera.nearClip = 0.5f;
        camera.farClip = 200.0f;
        // The right factor applies first: world to view, then view to clip space.
        const Engine::Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        const std::string name = camera.IsOrthographic() ? "orthographic" : "perspective";
        // The z values are depths. 0.5 and 200 lie exactly on the near and far planes, the others
        // between them.
        for (const Vector3 screen : {Vector3(0.0f, 0.0f, 0.5f), Vector3(360.0f, 640.0f, 20.0f),
                                     Vector3(700.0f, 100.0f, 200.0f), Vector3(50.0f, 1200.0f, 3.0f)}) {
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            // MultiplyPoint divides by w, so the result is in the range -1 to 1 across the view.
            // Adding 1, halving and scaling by the screen size gives pixels: x = 0 is pixel 360.
            const Vector3 ndc = viewProjection.MultiplyPoint(world);
            const std::string context = name + " at depth " + std::to_string(screen.z);
            EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 720.0f, screen.x, 0.05f) << context;
            EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 1280.0f, screen.y, 0.05f) << context;
            EXPECT_GE(ndc.z, -1.0f - Tolerance) << context;
            EXPECT_LE(ndc.z, 1.0f + Tolerance) << context;
        }
        EXPECT_NEAR(viewProjection.MultiplyPoint(camera.ScreenToWorldPoint({10.0f, 10.0f, 0.5f})).z, -1.0f, 1e-3f)
            << name << ": the near plane is clip depth -1";
        EXPECT_NEAR(viewProjection.MultiplyPoint(camera.ScreenToWorldPoint({10.0f, 10.0f, 200.0f})).z, 1.0f, 1e-3f)
            << name << ": the far plane is clip depth 1";
    }
}

TEST(Camera, MainIsTheEnabledCameraOnAnActiveTaggedObject) {
    CameraFixture fixture;
    Camera* disabled = nullptr;
    Camera* underInactive = nullptr;
    Camera* main = nullptr;
    // The scene is built before Load returns, so the pointers captured by reference are set by the
    // time they are used below.
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        s.CreateObject("Untagged").AddComponent<Camera>();
        Engine::SceneObject& off = s.CreateObject("Disabled");
        off.SetTag("MainCamera");
        disabled = &off.AddComponent<Camera>();
        disabled->SetEnabled(false);
        // The child is active itself and its camera is enabled. Only the inactive parent rules it
        // out, so the check has to consider ancestors.
        Engine::SceneObject& hidden = s.CreateObject("Hidden");
        hidden.SetActive(false);
        Engine::SceneObject& hiddenCamera = hidden.CreateChild("HiddenCamera");
        hiddenCamera.SetTag("MainCamera");
        underInactive = &hiddenCamera.AddComponent<Camera>();
        Engine::SceneObject& rig = s.CreateObject("Rig");
        Engine::SceneObject& eye = rig.CreateChild("Eye");
        eye.SetTag("MainCamera");
        main = &eye.AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::Main(scene), main);

    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr) << "neither untagged, disabled nor inactive cameras count";
    // Activating the parent is enough to make the child's camera count.
    underInactive->Object().Parent()->SetActive(true);
    EXPECT_EQ(Camera::Main(scene), underInactive);
    // Now two cameras qualify. Disabled was created before Hidden and comes first among the roots.
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), disabled) << "the first in hierarchy order wins";
}

TEST(Camera, BadSettingsAreReportedWithObjectAndField) {
    // Holds one full set of settings; `field` is the name that the error message must contain.
    struct Case {
        const char* field;
        CameraProjection projection;
        float fieldOfView;
        float orthographicSize;
        float nearClip;
        float farClip;
    };
    // Each row breaks one setting for its projection and leaves the others valid. The limits
    // themselves are rejected: a field of view of 0 or 180, and a far plane equal to the near one.
    const Case cases[] = {
        {"fieldOfView", CameraProjection::Perspective, 0.0f, 5.0f, 0.3f, 100.0f},
        {"fieldOfView", CameraProjection::Perspective, 180.0f, 5.0f, 0.3f, 100.0f},
        {"nearClip", CameraProjection::Perspective, 60.0f, 5.0f, 0.0f, 100.0f},
        {"farClip", CameraProjection::Perspective, 60.0f, 5.0f, 10.0f, 10.0f},
        {"orthographicSize", CameraProjection::Orthographic, 60.0f, 0.0f, 0.3f, 100.0f},
        {"farClip", CameraProjection::Orthographic, 60.0f, 5.0f, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        CameraFixture fixture;
        fixture.Load();
        Camera& camera = fixture.AddCamera({}, Quaternion::Identity(), c.projection);
        camera.fieldOfView = c.fieldOfView;
        camera.orthographicSize = c.orthographicSize;
        camera.nearClip = c.nearClip;
        camera.farClip = c.farClip;
        try {
            // Assigning the bad values raised nothing; they are checked when the camera is used.
            // The pixel itself does not matter.
            camera.ScreenPointToRay({0.0f, 0.0f, 0.0f});
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"Camera\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
        // The matrix must refuse the same settings as the ray.
        EXPECT_THROW(camera.ProjectionMatrix(), std::invalid_argument) << c.field;
    }
    CameraFixture fixture;
    fixture.Load();
    Camera& camera = fixture.AddCamera({}, Quaternion::Identity());
    // Unlike the public fields, the aspect goes through a setter and is refused at once.
    EXPECT_THROW(camera.SetAspect(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetAspect(-1.0f), std::invalid_argument);
    camera.orthographicSize = 0.0f;
    EXPECT_NO_THROW(camera.ScreenPointToRay({0.0f, 0.0f, 0.0f})) << "the orthographic size is not used in perspective";
}

/*
 * Checks that CameraConstantWidth keeps the width seen on a reference screen by changing the field
 * of view or the orthographic size, fits again when the screen changes shape, and names what is
 * wrong in a bad setup. LoadCamera sets the screen size first and then loads a scene with the
 * fitted camera, so the result can be read straight after the load. Later size changes are picked
 * up when a frame runs.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/camera/Camera.h"
#include "game/settings/CameraConstantWidth.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct FitCase {
    int screenWidth;
    int screenHeight;
    bool orthographic;
    float before; // field of view in degrees, or orthographic size
    float after;
    // Perspective results are compared with rounded angles and need about 0.01 degrees; the
    // orthographic ones are exact decimals.
    float tolerance;
};

class CameraFit : public testing::TestWithParam<FitCase> {
protected:
    // Loads a scene whose camera carries the fit, on a screen of the given size.
    Engine::Camera& LoadCamera(int width, int height, bool orthographic, float before,
                               ScreenResolution reference = {}) {
        fixture.app.GetScreen().SetSize(width, height);
        // The builder runs inside Load, so the pointer is set by the time it is dereferenced
        // below.
        Engine::Camera* made = nullptr;
        fixture.Load(
            [&](Engine::Scene& s) {
                Engine::SceneObject& eye = s.CreateObject("Main Camera");
                Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
                camera.projection =
                    orthographic ? Engine::CameraProjection::Orthographic : Engine::CameraProjection::Perspective;
                // The setting the projection does not use gets a known value, 60 or 5, so a test
                // can see that the fit left it alone.
                camera.fieldOfView = orthographic ? 60.0f : before;
                camera.orthographicSize = orthographic ? before : 5.0f;
                // An empty reference keeps the default, whose aspect is 0.5625, the shape of a 720
                // by 1280 screen.
                eye.AddComponent<CameraConstantWidth>()._defaultResolution = reference;
                made = &camera;
            },
            "Fit" + std::to_string(++_loads));
        return *made;
    }

    SceneFixture fixture;

private:
    int _loads = 0;
};

TEST_P(CameraFit, KeepsTheReferenceWidthOfTheView) {
    const FitCase c = GetParam();
    Engine::Camera& camera = LoadCamera(c.screenWidth, c.screenHeight, c.orthographic, c.before);
    EXPECT_NEAR(c.orthographic ? camera.orthographicSize : camera.fieldOfView, c.after, c.tolerance);
    EXPECT_FLOAT_EQ(c.orthographic ? camera.fieldOfView : camera.orthographicSize, c.orthographic ? 60.0f : 5.0f)
        << "the other projection's setting is left alone";
}

// The orthographic size is multiplied by the reference aspect over the screen's aspect: on 1080 by
// 2340 that is 0.5625 / 0.4615 = 1.21875, so 10 becomes 12.1875. In perspective the tangent of
// half the angle is scaled instead: 0.57735 * 1.21875 = 0.7037, which gives 70.26 degrees.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFit,
    testing::Values(FitCase{720, 1280, false, 60.0f, 60.0f, 1e-4f}, FitCase{720, 1280, true, 10.0f, 10.0f, 1e-5f},
                    FitCase{1080, 2340, false, 60.0f, 70.26f, 0.01f}, FitCase{1080, 2340, true, 10.0f, 12.1875f, 1e-5f},
                    FitCase{1536, 2048, true, 10.0f, 7.5f, 1e-5f}, FitCase{1536, 2048, false, 60.0f, 46.826f, 0.01f}));

TEST_F(CameraFit, RemembersTheReferenceAspectAndFieldsOfView) {
    Engine::Camera& camera = LoadCamera(1080, 2340, false, 60.0f);
    const auto& fit = *camera.GetComponent<CameraConstantWidth>();
    // These values describe the reference view, so they stay at 60 and 35.98 degrees although the
    // camera itself now has about 70.26.
    EXPECT_FLOAT_EQ(fit.TargetAspect(), 0.5625f);
    EXPECT_FLOAT_EQ(fit.InitialFov(), 60.0f);
    EXPECT_NEAR(fit.HorizontalFov(), 35.98f, 0.01f);
}

// A page whose browser bar hides, or a window dragged taller, changes the screen after the scene
// started: the view is fitted again from the designers' values, not from the last fit.
TEST_F(CameraFit, FitsAgainFromTheDesignersViewWhenTheScreenChangesShape) {
    Engine::Camera& flat = LoadCamera(1080, 2340, true, 10.0f);
    fixture.app.GetScreen().SetSize(720, 1280);
    fixture.Frames(1);
    // Fitting from the last result would leave 12.1875 here, since the factor for this screen is
    // 1.
    EXPECT_NEAR(flat.orthographicSize, 10.0f, 1e-5f);
    fixture.app.GetScreen().SetSize(1080, 2340);
    // The second frame shows that the fit does not compound: applied twice it would give about
    // 14.85.
    fixture.Frames(2);
    EXPECT_NEAR(flat.orthographicSize, 12.1875f, 1e-5f);

    Engine::Camera& eye = LoadCamera(720, 1280, false, 60.0f);
    fixture.app.GetScreen().SetSize(1080, 2340);
    fixture.Frames(1);
    EXPECT_NEAR(eye.fieldOfView, 70.26f, 0.01f);
    fixture.app.GetScreen().SetSize(720, 1280);
    fixture.Frames(1);
    EXPECT_NEAR(eye.fieldOfView, 60.0f, 1e-3f);
}

TEST_F(CameraFit, AnotherReferenceFramesAnotherWidth) {
    Engine::Camera& camera = LoadCamera(720, 1280, true, 10.0f, ScreenResolution{1080, 1920});
    EXPECT_NEAR(camera.orthographicSize, 10.0f, 1e-5f) << "the same shape";
    // The reference aspect is now 900 / 1200 = 0.75 on a 0.5625 screen, so the size grows to about
    // 13.33.
    Engine::Camera& wide = LoadCamera(720, 1280, true, 10.0f, ScreenResolution{900, 1200});
    EXPECT_NEAR(wide.orthographicSize, 10.0f * 0.75f * 1280.0f / 720.0f, 1e-4f);
}

TEST_F(CameraFit, RefusesAMissingCameraAndAnEmptyReference) {
    // LoadCamera adds a camera to its object, so the scene without one is registered by hand.
    fixture.app.Scenes().Register(
        {"Tests/Bare", "Bare", [](Engine::Scene& s) { s.CreateObject("Eye").AddComponent<CameraConstantWidth>(); }});
    try {
        fixture.app.Scenes().LoadNow("Bare");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Camera"), std::string::npos) << error.what();
    }
    try {
        // A height of zero gives no aspect to divide by, so the load has to fail and name the
        // field.
        LoadCamera(720, 1280, true, 10.0f, ScreenResolution{720, 0});
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("_defaultResolution"), std::string::npos) << error.what();
    }
}

struct VerticalCase {
    float horizontal;
    float aspect;
    float vertical;
};

class VerticalFov : public testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalFov, FollowsTheTangentOfHalfTheAngle) {
    const VerticalCase c = GetParam();
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(c.horizontal, c.aspect), c.vertical, 1e-3f);
}

// The vertical angle is twice the arctangent of tan(horizontal / 2) / aspect. For 90 degrees at
// 0.5 that is tan 45 / 0.5 = 2, whose arctangent 63.435 doubles to 126.87. The last two rows turn
// the reference view's 60 degrees to 35.98 and then to the 70.26 of the taller screen.
INSTANTIATE_TEST_SUITE_P(Angles, VerticalFov,
                         testing::Values(VerticalCase{90.0f, 1.0f, 90.0f}, VerticalCase{90.0f, 0.5f, 126.8699f},
                                         VerticalCase{60.0f, 1.0f / 0.5625f, 35.9834f},
                                         VerticalCase{35.98339f, 1080.0f / 2340.0f, 70.2639f}));

} // namespace

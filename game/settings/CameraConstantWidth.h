#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "game/settings/ScreenResolution.h"

// Fits the camera on its object to the screen, when created and again whenever the screen changes
// shape, so that the view keeps the width the designers framed at the reference resolution: a
// narrower or taller screen sees more vertically instead of losing its sides.
class CameraConstantWidth : public Engine::Component {
    ENGINE_COMPONENT(CameraConstantWidth)
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    ScreenResolution _defaultResolution; // designer-set

    void VisitFields(Engine::FieldVisitor& fields) override;

    // Throws std::invalid_argument naming the object when it has no camera or the reference
    // resolution is not positive.
    void OnCreated() override;
    void OnFrame() override;

    // The vertical field of view, in degrees, that a horizontal one gives at a width-to-height
    // aspect ratio.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    float TargetAspect() const { return _targetAspect; }
    float InitialFov() const { return _initialFov; }
    float HorizontalFov() const { return _horizontalFov; }

private:
    void Fit();

    Engine::Camera* _camera = nullptr;
    float _initialOrthographicSize = 0.0f;
    Engine::Vector2 _fittedScreen;
    float _targetAspect = 0.0f;
    float _initialFov = 0.0f;
    float _horizontalFov = 0.0f;
};

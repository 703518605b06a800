/*
 * Keeps the camera's horizontal extent constant by recomputing its vertical one. OnCreated records
 * the camera's starting values and derives the horizontal angle from them; OnFrame calls Fit again
 * only when the screen size differs from the last fitted one. Fit works from the recorded values,
 * so repeated fits do not accumulate.
 */
#include "game/settings/CameraConstantWidth.h"

#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

void CameraConstantWidth::VisitFields(Engine::FieldVisitor& fields) {
    fields.Field("_defaultResolution", _defaultResolution);
}

void CameraConstantWidth::OnCreated() {
    _camera = GetComponent<Engine::Camera>();
    if (_camera == nullptr) {
        throw std::invalid_argument("CameraConstantWidth '" + Object().Name() + "': no Camera on the object");
    }
    if (_defaultResolution.x <= 0 || _defaultResolution.y <= 0) {
        throw std::invalid_argument("CameraConstantWidth '" + Object().Name() + "': _defaultResolution " +
                                    std::to_string(_defaultResolution.x) + " x " +
                                    std::to_string(_defaultResolution.y) + " must be positive");
    }
    _targetAspect = static_cast<float>(_defaultResolution.x) / static_cast<float>(_defaultResolution.y);
    _initialFov = _camera->fieldOfView;
    _initialOrthographicSize = _camera->orthographicSize;
    // The reciprocal aspect turns the division in CalcVerticalFov into a multiplication, which
    // gives the horizontal angle from the vertical one.
    _horizontalFov = CalcVerticalFov(_initialFov, 1.0f / _targetAspect);
    Fit();
}

// A phone's browser bar that hides, a turned tablet or a resized window change the screen's shape
// after the scene started: the view is fitted again from the designers' values.
void CameraConstantWidth::OnFrame() {
    if (_camera != nullptr && App().GetScreen().Size() != _fittedScreen) {
        Fit();
    }
}

void CameraConstantWidth::Fit() {
    const Engine::Vector2 screen = App().GetScreen().Size();
    _fittedScreen = screen;
    if (_camera->IsOrthographic()) {
        // With size 5 framed at 1080 x 1920, a 1080 x 2400 screen gives 5 * 0.5625 * 2.2222 =
        // 6.25.
        _camera->orthographicSize = _initialOrthographicSize * _targetAspect * (screen.y / screen.x);
    } else {
        _camera->fieldOfView = CalcVerticalFov(_horizontalFov, _camera->Aspect());
    }
}

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    // For example, 90 degrees at aspect 2 gives 2 * atan(1 / 2), about 53.13 degrees.
    return 2.0f * std::atan(std::tan(hFovInDeg * Deg2Rad * 0.5f) / aspectRatio) * Rad2Deg;
}

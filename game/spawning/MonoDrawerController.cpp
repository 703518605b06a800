/*
 * Turns a held press into spawn requests on the ground. Each frame OnFrame filters out frozen
 * time, no press and presses over UI; a new press then goes to OnBeginDrag and any held press to
 * OnDrag. Both find the ground through TryGetPoint, which casts a ray from the camera through the
 * pointer, and pass the hit to the injected spawner. OnCreated must have run before OnFrame, since
 * it makes the input wrapper that OnFrame reads.
 */
#include "game/spawning/MonoDrawerController.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

// Written by hand because the unique_ptr member rules out an implicit copy. The camera, the input
// wrapper and the drag timer start empty in the copy, and its own OnCreated fills the first two.
MonoDrawerController::MonoDrawerController(const MonoDrawerController& other)
    : Component(other), delay(other.delay), layerMask(other.layerMask), _zombieSpawner(other._zombieSpawner) {}

MonoDrawerController::~MonoDrawerController() = default;

void MonoDrawerController::VisitFields(Engine::FieldVisitor& fields) {
    fields.Field("delay", delay);
    fields.Required("layerMask", layerMask);
}

void MonoDrawerController::Validate() const {
    const std::string where = "MonoDrawerController on \"" + Object().Name() + "\": ";
    // The finite check is needed besides the sign check, because NaN compares false with
    // everything and would pass `delay < 0`. A delay of 0 is allowed and requests on each held
    // frame in which time advances.
    if (!std::isfinite(delay) || delay < 0.0f) {
        throw std::invalid_argument(where + "delay: " + std::to_string(delay) + " is not a number of seconds of 0 or more");
    }
    if (layerMask.bits == 0) {
        throw std::invalid_argument(where + "layerMask: names no layer, so the pointer could never reach the ground");
    }
}

void MonoDrawerController::OnCreated() {
    _camera = Engine::Camera::Main(GetScene());
    if (!_camera) {
        throw std::logic_error("MonoDrawerController on \"" + Object().Name() + "\": the scene has no main camera");
    }
    _playerInput = std::make_unique<PlayerInput>(App().Service<Engine::InputSystem>());
    _playerInput->Enable();
}

void MonoDrawerController::OnFrame() {
    // While time is frozen, even a new press is dropped, although OnBeginDrag does not depend on
    // the timer.
    if (GetTime().TimeScale() == 0.0f) {
        return;
    }
    const PlayerInput::PlayerActions player = _playerInput->Player();
    if (!player.Touch().IsPressed()) {
        return;
    }
    // Presses on the type buttons and the like never spawn.
    if (PointerOverUI()) {
        return;
    }
    if (player.Touch().WasPressedThisFrame()) {
        OnBeginDrag();
    }
    if (player.Touch().IsPressed()) {
        OnDrag();
    }
}

void MonoDrawerController::OnBeginDrag() {
    Engine::Vector3 point;
    if (TryGetPoint(point)) {
        RequestSpawn(point);
    }
}

void MonoDrawerController::OnDrag() {
    _currentTime += GetTime().DeltaTime();
    Engine::Vector3 point;
    // With a delay of 0.1 and frames of 0.04 s, a timer starting at 0 reaches 0.04, 0.08 and 0.12,
    // so the third frame requests. The reset drops the extra 0.02. Testing the timer first also
    // spares the raycast on frames that are too early.
    if (_currentTime > delay && TryGetPoint(point)) {
        // The spawner may still refuse (occupied, too little energy): the request alone resets.
        RequestSpawn(point);
        _currentTime = 0.0f;
    }
}

bool MonoDrawerController::TryGetPoint(Engine::Vector3& position) {
    position = Engine::Vector3{1.0f, 1.0f, 1.0f};
    const Engine::Camera* camera = _camera.Get();
    // Covers a camera destroyed since OnCreated and a call made before the input wrapper exists.
    if (camera == nullptr || !_playerInput) {
        return false;
    }
    const Engine::Vector2 screen = _playerInput->Player().TouchPosition().ReadValue<Engine::Vector2>();
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3{screen.x, screen.y, 0.0f});
    const auto hit = GetScene().System<Engine::PhysicsWorld>().Raycast(ray, layerMask);
    if (!hit) {
        return false;
    }
    position = hit->point;
    return true;
}

bool MonoDrawerController::PointerOverUI() const {
    // A scene without UI has no event system, and nothing to press on.
    Engine::EventSystem* events = GetScene().FindSystem<Engine::EventSystem>();
    return events != nullptr && events->IsPointerOverUI();
}

void MonoDrawerController::RequestSpawn(Engine::Vector3 point) {
    if (_zombieSpawner == nullptr) {
        throw std::logic_error("MonoDrawerController on \"" + Object().Name() + "\": no zombie spawner was injected");
    }
    _zombieSpawner->Spawn(point);
}

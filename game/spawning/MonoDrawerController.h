#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/LayerMask.h"
#include "game/spawning/IZombieSpawner.h"
#include "game/spawning/PlayerInput.h"

#include <memory>

// The player's drag on the battlefield: a spawn request where a press begins, then one each time
// more than `delay` seconds have passed while the finger stays down. The soldier spawn manager
// switches it on once the last soldier stands, the result panel switches it off; while off it
// does nothing and the drag timer keeps its value.
class MonoDrawerController : public Engine::Component {
    ENGINE_COMPONENT(MonoDrawerController)
public:
    // Designer-set: seconds between two requests of a held drag, and the layers of the ground.
    float delay = 0.1f;
    Engine::LayerMask layerMask;

    MonoDrawerController() = default;
    // A copy keeps the designer fields and the injected spawner; it makes its own input wrapper.
    MonoDrawerController(const MonoDrawerController& other);
    ~MonoDrawerController() override;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object and the field for a negative or non-finite
    // delay or a mask without a layer.
    void Validate() const;

    void Construct(IZombieSpawner& zombieSpawner) { _zombieSpawner = &zombieSpawner; }
    IZombieSpawner* ZombieSpawner() const { return _zombieSpawner; }

    // Takes the scene's main camera and makes the input wrapper, enabled for good. Throws
    // std::logic_error naming the object when the scene has no main camera.
    void OnCreated() override;
    void OnFrame() override;

    // A request at the ground point under the pointer; the drag timer is left alone.
    void OnBeginDrag();
    // Advances the drag timer; past `delay`, a request under the pointer resets it. A pointer off
    // the ground keeps the timer growing, so coming back spawns at once.
    void OnDrag();
    // The ground point under the pointer, or false (position then holds (1, 1, 1)).
    bool TryGetPoint(Engine::Vector3& position);

private:
    bool PointerOverUI() const;
    // Throws std::logic_error naming the object when Construct was never called.
    void RequestSpawn(Engine::Vector3 point);

    float _currentTime = 0.0f;
    Engine::Handle<Engine::Camera> _camera;
    std::unique_ptr<PlayerInput> _playerInput;
    IZombieSpawner* _zombieSpawner = nullptr; // a service of the scene's container, which outlives this
};

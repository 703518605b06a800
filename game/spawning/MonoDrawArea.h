#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/IFightService.h"

namespace Engine {
class SceneObject;
}

// The draw area's hint: shown until the first zombie of the level is created while the area is
// shown, then hidden for good.
class MonoDrawArea : public Engine::Component {
    ENGINE_COMPONENT(MonoDrawArea)
public:
    // Designer-set: the hint's object.
    Engine::Handle<Engine::SceneObject> drawComponent;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object and the field when there is no hint.
    void Validate() const;

    void Construct(Core::Scripts::Fight::IFightService& fightService) { _fightService = &fightService; }

    // Subscribes Disable to the registry's OnZombieCreated. Throws std::logic_error naming the
    // object when Construct was never called.
    void OnFirstFrame() override;
    void OnDestroyed() override;

    // Hides the hint and stops listening; an area being destroyed only stops listening, an
    // inactive one ignores the zombie and keeps listening.
    void Disable();

private:
    void Unsubscribe();

    Core::Scripts::Fight::IFightService* _fightService = nullptr; // a container service, outlives this
    bool _subscribed = false;
};

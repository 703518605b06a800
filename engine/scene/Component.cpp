/*
 * Connects a component to the scene its object belongs to. Looking up the scene, application or
 * time throws when there is no scene, while enabling and the routine calls tolerate its absence.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>

namespace Engine {

Transform& Component::GetTransform() const { return _object->GetTransform(); }

Scene& Component::GetScene() const {
    Scene* scene = _object != nullptr ? _object->GetScene() : nullptr;
    if (scene == nullptr) {
        throw std::logic_error(std::string("component ") + std::string(TypeName()) + " is not in a scene");
    }
    return *scene;
}

Application& Component::App() const { return GetScene().App(); }

const Time& Component::GetTime() const { return App().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Without a scene only the flag changes; the copy constructor carries it into clones.
    if (_object != nullptr && _object->GetScene() != nullptr) {
        _object->GetScene()->SyncComponent(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineId Component::StartRoutine(std::string name, Routine routine) {
    Scene* scene = _object != nullptr ? _object->GetScene() : nullptr;
    // The scene test comes first: a non-null scene implies a non-null _object, which the last test
    // dereferences.
    if (scene == nullptr || _destroyed || !_object->ActiveInHierarchy()) {
        return {};
    }
    // The owner pairs this pointer with a life watch; StopByName and StopAll are given the same
    // pointer to pick out the routines.
    return scene->Routines().Start(std::move(routine), RoutineOwner{this, Watch()}, std::move(name));
}

void Component::StopRoutine(RoutineId id) {
    if (Scene* scene = _object != nullptr ? _object->GetScene() : nullptr) {
        scene->Routines().Stop(id);
    }
}

void Component::StopRoutine(std::string_view name) {
    if (Scene* scene = _object != nullptr ? _object->GetScene() : nullptr) {
        scene->Routines().StopByName(this, name);
    }
}

void Component::StopAllRoutines() {
    if (Scene* scene = _object != nullptr ? _object->GetScene() : nullptr) {
        scene->Routines().StopAll(this);
    }
}

} // namespace Engine

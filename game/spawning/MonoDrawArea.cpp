/*
 * Listens for zombie creation from the first frame and, on the first one that finds the area
 * active, hides the hint object and drops the subscription.
 */
#include "game/spawning/MonoDrawArea.h"

#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

void MonoDrawArea::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("drawComponent", drawComponent);
}

void MonoDrawArea::Validate() const {
    if (!drawComponent) {
        throw std::invalid_argument("MonoDrawArea on \"" + Object().Name() + "\": drawComponent: no hint object");
    }
}

void MonoDrawArea::OnFirstFrame() {
    if (_fightService == nullptr) {
        throw std::logic_error("MonoDrawArea on \"" + Object().Name() + "\": no fight service was injected");
    }
    _fightService->OnZombieCreated().Add(this, &MonoDrawArea::Disable);
    _subscribed = true;
}

void MonoDrawArea::OnDestroyed() {
    Unsubscribe();
}

// The order of the checks matters: a destroyed area must unsubscribe without touching its hint,
// while an inactive one returns still subscribed, so a later zombie can hide the hint.
void MonoDrawArea::Disable() {
    if (IsDestroyed() || Object().IsDestroyed()) {
        Unsubscribe();
        return;
    }
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    if (Engine::SceneObject* hint = drawComponent.Get()) {
        hint->SetActive(false);
    }
    Unsubscribe();
}

// The flag makes repeated calls harmless, as when Disable has already unsubscribed before
// OnDestroyed runs.
void MonoDrawArea::Unsubscribe() {
    if (_subscribed && _fightService != nullptr) {
        _fightService->OnZombieCreated().Remove(this, &MonoDrawArea::Disable);
    }
    _subscribed = false;
}

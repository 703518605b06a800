#include "engine/physics/ContactTracker.h"

#include "engine/scene/Scene.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <tuple>

namespace Engine {
namespace {

// Every component not destroyed of an object that is not being destroyed, enabled or not: a
// contact is a fact about colliders, and an object switched off still hears its contacts end.
// Nobody hears anything while the whole scene goes.
template <class Call>
void ToComponents(SceneObject* object, Call call) {
    if (object == nullptr || object->IsDestroyed() ||
        (object->GetScene() != nullptr && object->GetScene()->IsTearingDown())) {
        return;
    }
    const auto& components = object->Components();
    // By index: a hook may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) { // NOLINT(modernize-loop-convert)
        Component* component = components[i].get();
        if (!component->IsDestroyed()) {
            call(*component);
        }
    }
}

template <class Call>
void ToSide(const ContactTracker::Side& side, Call call) {
    ToComponents(&side.collider->Object(), call);
    ToComponents(side.bodyObject, call);
}

} // namespace

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    return std::tie(x.owner.serial, x.other.serial, x.trigger) < std::tie(y.owner.serial, y.other.serial, y.trigger);
}

void ContactTracker::BeginStep() { _next.clear(); }

void ContactTracker::Add(const Side& owner, const Side& other, bool trigger) {
    Pair pair;
    pair.owner = owner;
    pair.other = other;
    pair.trigger = trigger;
    _next.push_back(pair);
}

void ContactTracker::FinishStep() {
    std::size_t previous = 0;
    for (std::uint32_t index = 0; index < _next.size(); ++index) {
        Pair& current = _next[index];
        while (previous < _pairs.size() && Before(_pairs[previous], current)) {
            QueueEnd(_pairs[previous++]);
        }
        const bool carried = previous < _pairs.size() && !Before(current, _pairs[previous]);
        if (carried) {
            current.ownerHeard = _pairs[previous].ownerHeard;
            current.otherHeard = _pairs[previous].otherHeard;
            ++previous;
        }
        if (current.trigger) {
            if (!carried) {
                _hooks.push_back({Hook::TriggerEnter, index});
            }
            continue;
        }
        if (!carried) {
            _hooks.push_back({Hook::Begin, index});
        }
        _hooks.push_back({Hook::Stay, index});
    }
    while (previous < _pairs.size()) {
        QueueEnd(_pairs[previous++]);
    }
    _pairs.swap(_next);
    _next.clear();
    Deliver();
}

void ContactTracker::QueueEnd(const Pair& pair) {
    if (pair.ended || pair.trigger || !(pair.ownerHeard || pair.otherHeard)) {
        return;
    }
    _ends.push_back({pair.owner, pair.owner.collider->Watch(), pair.ownerHeard, pair.other,
                     pair.other.collider->Watch(), pair.otherHeard});
}

void ContactTracker::Forget(const Collider& collider) {
    for (Pair& pair : _pairs) {
        if (!pair.ended && (pair.owner.collider == &collider || pair.other.collider == &collider)) {
            QueueEnd(pair);
            pair.ended = true;
        }
    }
    if (!_delivering) {
        Deliver();
    }
}

std::size_t ContactTracker::PairCount() const {
    std::size_t count = 0;
    for (const Pair& pair : _pairs) {
        count += pair.ended ? 0 : 1;
    }
    return count;
}

void ContactTracker::Deliver() {
    struct Guard {
        ContactTracker& tracker;
        ~Guard() {
            tracker._delivering = false;
            tracker._hooks.clear();
            tracker._ends.clear();
        }
    } guard{*this};
    _delivering = true;
    DeliverEnds();
    for (const PairHook hook : _hooks) { // hooks end pairs but never add hooks
        DeliverPairHook(hook);
        DeliverEnds();
    }
}

void ContactTracker::DeliverPairHook(PairHook hook) {
    // Indices, not references: hooks may end pairs but never add or remove any.
    auto call = [hook](Collider& other) {
        return [hook, &other](Component& component) {
            switch (hook.hook) {
            case Hook::Begin: component.OnContactBegin(other); break;
            case Hook::Stay: component.OnContactStay(other); break;
            case Hook::TriggerEnter: component.OnTriggerEnter(other); break;
            }
        };
    };
    if (_pairs[hook.pair].ended) {
        return;
    }
    if (hook.hook == Hook::Begin) {
        _pairs[hook.pair].ownerHeard = true;
    }
    const Side owner = _pairs[hook.pair].owner;
    const Side other = _pairs[hook.pair].other;
    ToSide(owner, call(*other.collider));
    if (_pairs[hook.pair].ended) {
        return;
    }
    if (hook.hook == Hook::Begin) {
        _pairs[hook.pair].otherHeard = true;
    }
    ToSide(other, call(*owner.collider));
}

void ContactTracker::DeliverEnds() {
    // By index and by copy: a hook that switches a collider off adds ends while they are walked.
    for (std::size_t i = 0; i < _ends.size(); ++i) { // NOLINT(modernize-loop-convert)
        const EndHook end = _ends[i];
        if (end.aWatch.Expired() || end.bWatch.Expired()) {
            continue;
        }
        if (end.toA) {
            ToSide(end.a, [&end](Component& component) { component.OnContactEnd(*end.b.collider); });
        }
        if (end.toB && !end.aWatch.Expired() && !end.bWatch.Expired()) {
            ToSide(end.b, [&end](Component& component) { component.OnContactEnd(*end.a.collider); });
        }
    }
    _ends.clear();
}

} // namespace Engine

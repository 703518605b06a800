#include "engine/physics/ContactTracker.h"

#include "engine/scene/Scene.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <tuple>

namespace Engine {
namespace {

// Every component not destroyed that listens to the hook, of an object that is not being
// destroyed, enabled or not: a contact is a fact about colliders, and an object switched off
// still hears its contacts end. Nobody hears anything while the whole scene goes.
template <class Call>
void ToComponents(SceneObject* object, std::uint8_t hook, Call call) {
    if (object == nullptr || !object->AnyListensTo(hook) || object->IsDestroyed() ||
        (object->GetScene() != nullptr && object->GetScene()->IsTearingDown())) {
        return;
    }
    const auto& components = object->Components();
    // By index: a hook may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) { // NOLINT(modernize-loop-convert)
        Component* component = components[i].get();
        if (component->ListensTo(hook) && !component->IsDestroyed()) {
            call(*component);
        }
    }
}

template <class Call>
void ToSide(const ContactTracker::Side& side, std::uint8_t hook, Call call) {
    ToComponents(&side.collider->Object(), hook, call);
    ToComponents(side.bodyObject, hook, call);
}

} // namespace

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    return std::tie(x.owner.serial, x.other.serial, x.trigger) < std::tie(y.owner.serial, y.other.serial, y.trigger);
}

void ContactTracker::BeginStep() {
    _next.clear();
    _nextRevision = _scene->ContactListenersRevision();
}

// Listeners only ever grow, and each growth moves the scene's revision on.
bool ContactTracker::MayListen(const Side& side, std::uint8_t hook, std::uint64_t revision) const {
    return (side.hooks & hook) != 0 || revision != _scene->ContactListenersRevision();
}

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
    _pairsRevision = _nextRevision;
    _livePairs = _pairs.size();
    _indexed = false;
    Deliver();
}

void ContactTracker::QueueEnd(const Pair& pair) {
    if (pair.ended || pair.trigger || !(pair.ownerHeard || pair.otherHeard)) {
        return;
    }
    _ends.push_back({pair.owner, pair.owner.collider->Watch(), pair.ownerHeard, pair.other,
                     pair.other.collider->Watch(), pair.otherHeard, _pairsRevision});
}

void ContactTracker::Forget(const Collider& collider, std::uint32_t slot) {
    if (!_indexed) {
        Index();
    }
    if (slot + 1 < _slotStart.size()) {
        for (std::uint32_t at = _slotStart[slot]; at < _slotStart[slot + 1]; ++at) {
            Pair& pair = _pairs[_bySlot[at]];
            if (!pair.ended && (pair.owner.collider == &collider || pair.other.collider == &collider)) {
                QueueEnd(pair);
                pair.ended = true;
                --_livePairs;
            }
        }
    }
    if (!_delivering) {
        Deliver();
    }
}

// Switching colliders off is rare next to the pairs of a step, so the index is built only then,
// by a counting sort on the slots that keeps each collider's pairs in their order.
void ContactTracker::Index() {
    std::uint32_t slots = 0;
    for (const Pair& pair : _pairs) {
        slots = std::max({slots, pair.owner.slot + 1, pair.other.slot + 1});
    }
    _slotStart.assign(static_cast<std::size_t>(slots) + 1, 0);
    for (const Pair& pair : _pairs) {
        if (!pair.ended) {
            ++_slotStart[pair.owner.slot + 1];
            ++_slotStart[pair.other.slot + 1];
        }
    }
    for (std::size_t at = 1; at < _slotStart.size(); ++at) {
        _slotStart[at] += _slotStart[at - 1];
    }
    _bySlot.resize(_slotStart.back());
    std::vector<std::uint32_t>& next = _fill;
    next.assign(_slotStart.begin(), _slotStart.end() - 1);
    for (std::uint32_t index = 0; index < _pairs.size(); ++index) {
        const Pair& pair = _pairs[index];
        if (!pair.ended) {
            _bySlot[next[pair.owner.slot]++] = index;
            _bySlot[next[pair.other.slot]++] = index;
        }
    }
    _indexed = true;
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
    const std::uint8_t bit = hook.hook == Hook::Begin  ? ContactHooks::Begin
                             : hook.hook == Hook::Stay ? ContactHooks::Stay
                                                       : ContactHooks::TriggerEnter;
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
    if (!MayListen(owner, bit, _pairsRevision) && !MayListen(other, bit, _pairsRevision)) {
        // Nobody to tell; the contact counts as heard all the same.
        if (hook.hook == Hook::Begin) {
            _pairs[hook.pair].otherHeard = true;
        }
        return;
    }
    ToSide(owner, bit, call(*other.collider));
    if (_pairs[hook.pair].ended) {
        return;
    }
    if (hook.hook == Hook::Begin) {
        _pairs[hook.pair].otherHeard = true;
    }
    ToSide(other, bit, call(*owner.collider));
}

void ContactTracker::DeliverEnds() {
    // By index and by copy: a hook that switches a collider off adds ends while they are walked.
    for (std::size_t i = 0; i < _ends.size(); ++i) { // NOLINT(modernize-loop-convert)
        const EndHook end = _ends[i];
        if ((!MayListen(end.a, ContactHooks::End, end.revision) &&
             !MayListen(end.b, ContactHooks::End, end.revision)) ||
            end.aWatch.Expired() || end.bWatch.Expired()) {
            continue;
        }
        if (end.toA) {
            ToSide(end.a, ContactHooks::End, [&end](Component& component) { component.OnContactEnd(*end.b.collider); });
        }
        if (end.toB && !end.aWatch.Expired() && !end.bWatch.Expired()) {
            ToSide(end.b, ContactHooks::End, [&end](Component& component) { component.OnContactEnd(*end.a.collider); });
        }
    }
    _ends.clear();
}

} // namespace Engine

#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/ContactHooks.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Scene;
class SceneObject;

// The touching pairs of the last fixed step and the hooks they raise. The world reports a step's
// pairs ordered by owner then other (registration serials); the tracker compares them with the
// previous step's and delivers, each hook checked just before it goes out, so that hooks may
// switch colliders off or deactivate objects while others wait.
class ContactTracker {
public:
    // One collider of a pair; `bodyObject` is its body's object when that is another object.
    struct Side {
        Collider* collider = nullptr;
        SceneObject* bodyObject = nullptr;
        std::uint64_t serial = 0;
        std::uint32_t slot = 0; // the world's place for the collider, steady from one step to the next
        // The hooks the components of both objects listen to, as the world last read them.
        std::uint8_t hooks = ContactHooks::All;
    };

    // The scene tells when the listeners read into the sides may be out of date.
    explicit ContactTracker(const Scene& scene) : _scene(&scene) {}
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    void BeginStep();
    void Add(const Side& owner, const Side& other, bool trigger);
    // Compares with the previous step and delivers: ends first, then per pair begin and stay, or
    // trigger entry.
    void FinishStep();
    // Ends the contacts of a collider being switched off, at `slot` in the world. Delivered right
    // after the hook running now, or at once when none is.
    void Forget(const Collider& collider, std::uint32_t slot);

    // After the world moved its colliders to other slots: each pair's sides take their new ones.
    template <class SlotOf>
    void Reslot(SlotOf slotOf) {
        for (Pair& pair : _pairs) {
            if (!pair.ended) {
                pair.owner.slot = slotOf(*pair.owner.collider);
                pair.other.slot = slotOf(*pair.other.collider);
            }
        }
        _indexed = false;
    }

    std::size_t PairCount() const { return _livePairs; }
    bool Delivering() const { return _delivering; }

private:
    enum class Hook { Begin, Stay, TriggerEnter };
    struct Pair {
        Side owner;
        Side other;
        bool trigger = false;
        bool ownerHeard = false; // its side has been told the contact began
        bool otherHeard = false;
        bool ended = false;
    };
    struct PairHook {
        Hook hook;
        std::uint32_t pair;
    };
    struct EndHook {
        Side a;
        LifeWatch aWatch;
        bool toA;
        Side b;
        LifeWatch bWatch;
        bool toB;
        std::uint64_t revision; // of the listeners read into the sides
    };

    static bool Before(const Pair& x, const Pair& y);
    void QueueEnd(const Pair& pair);
    void Index();
    bool MayListen(const Side& side, std::uint8_t hook, std::uint64_t revision) const;
    void Deliver();
    void DeliverPairHook(PairHook hook);
    void DeliverEnds();

    std::vector<Pair> _pairs;
    std::vector<Pair> _next;
    std::vector<PairHook> _hooks;
    std::vector<EndHook> _ends;
    const Scene* _scene;
    std::uint64_t _pairsRevision = 0; // of the listeners read into the sides of _pairs
    std::uint64_t _nextRevision = 0;
    std::size_t _livePairs = 0;
    // When _indexed: the pairs of the collider at slot s are _bySlot[_slotStart[s]] up to
    // _bySlot[_slotStart[s + 1]], ascending.
    std::vector<std::uint32_t> _slotStart;
    std::vector<std::uint32_t> _bySlot;
    std::vector<std::uint32_t> _fill;
    bool _indexed = false;
    bool _delivering = false;
};

} // namespace Engine

#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/CellList.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

class Collider;
class PhysicsBody;
class Scene;
class SceneObject;

// The scene's colliders and bodies: sphere and ray queries against layer masks, and at every fixed
// step the bodies' motion followed by contacts and trigger entries.
//
// Queries see each collider where it stood at the last fixed step or at the frame's first query,
// whichever came later (a collider switched on since is seen where it was switched on). After
// moving switched-on colliders by hand, call SyncTransforms() before querying in the same frame.
// Results list colliders in the order they were switched on; keep the pointers within the call.
//
// A contact is a collider that moves with a body touching any collider not of the same body, their
// surfaces at most `contactOffset` apart. It raises OnContactBegin at the step it starts,
// OnContactStay at every step it lasts, the first one included (after Begin), and OnContactEnd
// once: at the first step apart, or at once when either collider is switched off or destroyed. A
// pair where either collider is a trigger raises OnTriggerEnter, once, at the step it starts to
// overlap. Each hook reaches every component of the collider's object and of its body's object,
// given the other collider; an object being destroyed hears nothing more. Hooks may switch
// colliders off, deactivate, spawn or destroy objects: each waiting hook is checked before it goes.
// Unloading the scene destroys everything, so it ends contacts too: the side destroyed first hears
// nothing, the other hears OnContactEnd while both still exist.
class PhysicsWorld : public SceneSystem {
public:
    // After the agents (NavigationWorld) have moved, so that contacts see where they went.
    static constexpr int StepOrder = 200;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    int Order() const override { return StepOrder; }
    void FixedStep(float fixedDelta) override;

    // Colliders reaching farther than this from their centre on the ground (barricades, the
    // ground itself) are tested by every query; the rest are filed in cells sized for them.
    static constexpr float LargeExtent = 2.0f;

    // Surfaces this close count as touching for contacts (queries are exact).
    float contactOffset = 0.01f;

    // Every collider on the mask's layers whose surface is within `radius` of `center`.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All(),
                                         QueryTriggers triggers = QueryTriggers::Include);
    // The same into the caller's vector (cleared first), so that a query allocates nothing.
    void OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& results,
                       QueryTriggers triggers = QueryTriggers::Include);
    bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All(),
                     QueryTriggers triggers = QueryTriggers::Include);
    // The nearest collider on the mask's layers that the ray enters within maxDistance; a ray
    // starting inside a collider does not hit that one.
    std::optional<RaycastHit> Raycast(const Ray& ray, LayerMask mask = LayerMask::All(),
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      QueryTriggers triggers = QueryTriggers::Include);
    // Takes every collider's place from its transform now.
    void SyncTransforms();

    std::size_t ColliderCount() const { return _liveColliders; }
    std::size_t BodyCount() const { return _liveBodies; }
    // Pairs touching at the last step, trigger overlaps included.
    std::size_t ContactCount() const { return _contacts.PairCount(); }

private:
    friend class Collider;
    friend class PhysicsBody;

    struct Entry {
        Collider* collider = nullptr;      // null once switched off
        PhysicsBody* body = nullptr;       // the running body it moves with
        SceneObject* bodyObject = nullptr; // that body's object when it is not the collider's own
        std::uint64_t serial = 0;          // registration order, never reused
        ColliderShape shape;
        Aabb bounds;
        std::uint32_t stamp = 0; // last query that looked at it
        bool trigger = false;
        std::uint8_t hooks = 0; // contact hooks listened to on its object and its body's
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);
    PhysicsBody* RunningBodyOf(const Collider& collider) const;
    void Link(Entry& entry) const;
    static std::uint8_t ListenersOf(const Entry& entry);

    void Compact();
    void MoveBodies(float fixedDelta);
    void EnsureSynced();
    void File();
    void DetectContacts();
    ContactTracker::Side SideOf(const Entry& entry) const;

    std::uint32_t NextStamp();
    // Calls visit(slot) once for every live collider whose bounds overlap `box`, in no set order.
    template <class Visit>
    void ForEachCandidate(const Aabb& box, Visit&& visit);
    void TestRay(std::uint32_t slot, const Ray& ray, LayerMask mask, QueryTriggers triggers, float& limit,
                 std::optional<RaycastHit>& best, std::uint32_t& bestSlot) const;
    long long FrameNow() const;

    Scene* _scene;
    std::vector<Entry> _entries;
    std::size_t _liveColliders = 0;
    std::vector<PhysicsBody*> _bodies; // null once switched off
    std::size_t _liveBodies = 0;
    std::uint64_t _nextSerial = 1;

    CellList _cells;
    float _smallExtent = 0.0f;           // the farthest a filed collider reaches from its centre
    std::vector<std::uint32_t> _large;   // too large for the cells: tested on their own
    std::vector<std::uint32_t> _unfiled; // switched on since the last filing
    Aabb _filedBounds;
    bool _anyFiled = false;
    long long _syncedFrame = -1;
    std::uint32_t _stamp = 0;
    std::vector<std::uint32_t> _candidates;

    ContactTracker _contacts;
};

} // namespace Engine

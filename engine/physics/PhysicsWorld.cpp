/*
 * Keeps a table of the registered colliders and bodies and drives them through each fixed step:
 * bodies move, every collider's shape is read again and filed in a grid on the ground, and
 * touching pairs go to the contact tracker, which calls the hooks. Sphere and ray queries search
 * the same grid, after a fresh sync if the frame has changed. The grid, the large and unfiled
 * lists and the tracker all refer to colliders by slot, so a removal leaves a hole and only
 * Compact moves entries. Slot order is therefore registration order, which pair sorting and query
 * results rely on.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void RequireSphere(const char* query, Vector3 center, float radius) {
    if (!Finite(center)) {
        throw std::invalid_argument(std::string("PhysicsWorld::") + query + ": the centre is not a finite point");
    }
    // Written as a negated comparison so that NaN is refused too; zero is allowed and asks about a
    // single point.
    if (!(radius >= 0.0f)) {
        throw std::invalid_argument(std::string("PhysicsWorld::") + query + ": radius " + std::to_string(radius) +
                                    " must be zero or more");
    }
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(&scene), _contacts(scene) {}

PhysicsWorld::~PhysicsWorld() {
    // Components unregister before the scene drops its systems; this only guards against misuse.
    for (const Entry& entry : _entries) {
        if (entry.collider != nullptr) {
            entry.collider->_world = nullptr;
        }
    }
    // With its world cleared, a body disabled later skips Unregister instead of calling into a
    // destroyed world.
    for (PhysicsBody* body : _bodies) {
        if (body != nullptr) {
            body->_world = nullptr;
        }
    }
}

long long PhysicsWorld::FrameNow() const { return _scene->App().GetTime().FrameCount(); }

// Registration --------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    Entry entry;
    entry.shape = collider.WorldShape(); // throws for a bad size before anything changes
    entry.bounds = entry.shape.Bounds();
    entry.trigger = collider.isTrigger;
    entry.collider = &collider;
    entry.serial = _nextSerial++;
    Link(entry);
    collider._world = this;
    collider._slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(entry);
    // The grid is rebuilt only by File, so until then queries find the new collider through this
    // list.
    _unfiled.push_back(collider._slot);
    ++_liveColliders;
}

void PhysicsWorld::Unregister(Collider& collider) {
    // The grid and lists may still hold this slot until the next File; they skip it because its
    // collider is now null.
    _entries[collider._slot] = Entry{};
    collider._world = nullptr;
    --_liveColliders;
    // Comes last because it may run contact-end hooks at once, and those must find the collider
    // already out of the table.
    _contacts.Forget(collider, collider._slot);
}

void PhysicsWorld::Register(PhysicsBody& body) {
    body._world = this;
    body._slot = static_cast<std::uint32_t>(_bodies.size());
    _bodies.push_back(&body);
    ++_liveBodies;
    // Colliders below that are not in this world yet are passed over; they find the body
    // themselves when they register.
    for (Collider* collider : body.Object().GetComponentsInChildren<Collider>(true)) {
        if (collider->_world == this) {
            Link(_entries[collider->_slot]);
        }
    }
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
    _bodies[body._slot] = nullptr;
    // Must be cleared before the relinking below: RunningBodyOf compares it with this world, and
    // so the body's colliders become static.
    body._world = nullptr;
    --_liveBodies;
    for (Entry& entry : _entries) {
        if (entry.body == &body) {
            Link(entry);
        }
    }
}

// The nearest body on the collider's object or above decides; one switched off makes it static.
PhysicsBody* PhysicsWorld::RunningBodyOf(const Collider& collider) const {
    PhysicsBody* body = collider.AttachedBody();
    return body != nullptr && body->_world == this ? body : nullptr;
}

void PhysicsWorld::Link(Entry& entry) const {
    entry.body = RunningBodyOf(*entry.collider);
    entry.bodyObject = entry.body != nullptr ? &entry.body->Object() : nullptr;
    // The tracker calls the components of both objects of a side, so a body on the collider's own
    // object is left out, or its components would hear each contact twice.
    if (entry.bodyObject == &entry.collider->Object()) {
        entry.bodyObject = nullptr;
    }
    entry.hooks = ListenersOf(entry);
}

std::uint8_t PhysicsWorld::ListenersOf(const Entry& entry) {
    const std::uint8_t own = entry.collider->Object().ListenedContactHooks();
    return entry.bodyObject != nullptr ? static_cast<std::uint8_t>(own | entry.bodyObject->ListenedContactHooks())
                                       : own;
}

void PhysicsWorld::Compact() {
    const std::size_t holes = _entries.size() - _liveColliders;
    // Waits for at least 32 holes that make up a quarter of the table. With 100 entries 32 holes
    // are enough (128 >= 100); with 200 entries it takes 50.
    if (holes >= 32 && holes * 4 >= _entries.size()) {
        std::size_t next = 0;
        for (Entry& entry : _entries) {
            if (entry.collider != nullptr) {
                entry.collider->_slot = static_cast<std::uint32_t>(next);
                // Entries only move towards the front, so none is overwritten before it is read,
                // and their order, and with it the order of serials, is kept.
                _entries[next++] = entry;
            }
        }
        _entries.resize(next);
        // The grid and lists still hold the old slots, so the next query must sync before it uses
        // them.
        _syncedFrame = -1;
        _contacts.Reslot([](const Collider& collider) { return collider._slot; });
    }
    const std::size_t bodyHoles = _bodies.size() - _liveBodies;
    if (bodyHoles >= 32 && bodyHoles * 4 >= _bodies.size()) {
        std::erase(_bodies, nullptr);
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            _bodies[i]->_slot = static_cast<std::uint32_t>(i);
        }
    }
}

// Stepping ------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDelta) {
    // The first test also catches NaN, which fails every comparison.
    if (!(contactOffset >= 0.0f) || std::isinf(contactOffset)) {
        throw std::invalid_argument("PhysicsWorld: contactOffset " + std::to_string(contactOffset) +
                                    " must be a finite number, zero or more");
    }
    // Slots stay put while hooks are being delivered.
    if (!_contacts.Delivering()) {
        Compact();
    }
    // The order matters: the sync must read the moved transforms, detection needs the synced
    // shapes, and hooks run last, when the table is no longer being walked.
    MoveBodies(fixedDelta);
    SyncTransforms();
    DetectContacts();
    _contacts.FinishStep();
}

void PhysicsWorld::MoveBodies(float fixedDelta) {
    for (PhysicsBody* body : _bodies) {
        if (body == nullptr) {
            continue;
        }
        Transform& transform = body->GetTransform();
        // A body at rest leaves its transform untouched, and a NaN velocity fails this test as
        // well.
        if (body->linearVelocity.SqrLength() > 0.0f) {
            transform.SetPosition(transform.Position() + body->linearVelocity * fixedDelta);
        }
        if (body->angularVelocity.SqrLength() > 0.0f) {
            // At 90 degrees per second and a step of 0.02 this is a turn of 1.8 degrees. It
            // multiplies from the left to turn about the world axes, and normalizing keeps
            // rounding errors from building up over many steps.
            const Quaternion turn = Quaternion::Euler(body->angularVelocity * fixedDelta);
            transform.SetRotation((turn * transform.Rotation()).Normalized());
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    for (Entry& entry : _entries) {
        if (entry.collider != nullptr) {
            entry.shape = entry.collider->WorldShape();
            entry.bounds = entry.shape.Bounds();
            entry.trigger = entry.collider->isTrigger;
            // Components may have begun to listen since the last sync, so the hooks are read again
            // along with the shape.
            entry.hooks = ListenersOf(entry);
        }
    }
    File();
}

void PhysicsWorld::EnsureSynced() {
    // Within a frame that is already synced, queries answer from the stored shapes, even if a
    // transform has moved since.
    if (_syncedFrame != FrameNow()) {
        SyncTransforms();
    }
}

void PhysicsWorld::File() {
    _large.clear();
    _unfiled.clear();
    _anyFiled = false;
    _smallExtent = 0.0f;
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        const Entry& entry = _entries[slot];
        if (entry.collider == nullptr) {
            continue;
        }
        const Aabb& b = entry.bounds;
        // Half the wider ground side; height plays no part because the grid covers only x and z.
        const float extent = std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f;
        // An extent that is NaN also lands here, which keeps it out of the cell width and the
        // grid.
        if (!(extent <= LargeExtent)) {
            _large.push_back(slot);
        } else {
            // The largest small extent sets the cell width, so a first pass over all entries has
            // to finish before any is filed. With 0.5 here and a contactOffset of 0.02, cells are
            // 1.02 wide.
            _smallExtent = std::max(_smallExtent, extent);
        }
    }
    // Cells as wide as two filed colliders can reach to touch: every contact partner is then in
    // one of the nine cells around a collider's own.
    _cells.Begin(std::max(2.0f * _smallExtent + contactOffset, 0.1f));
    std::size_t next = 0;
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        const Entry& entry = _entries[slot];
        if (entry.collider == nullptr) {
            continue;
        }
        // The first pass filled the large list in ascending slot order, so one cursor is enough to
        // skip its members: with {2, 5} it waits at 2, then at 5.
        if (next < _large.size() && _large[next] == slot) {
            ++next;
            continue;
        }
        const Aabb& b = entry.bounds;
        // Filed once, under the centre of its bounds, however many cells it overlaps; searches
        // must widen their area to make up for that.
        _cells.Add(slot, (b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f);
        if (_anyFiled) {
            _filedBounds.Encapsulate(b);
        } else {
            _filedBounds = b;
            _anyFiled = true;
        }
    }
    _cells.End();
    _syncedFrame = FrameNow();
}

ContactTracker::Side PhysicsWorld::SideOf(const Entry& entry) const {
    // The slot comes from the entry's position, so the argument must be an element of the table,
    // never a copy.
    return {entry.collider, entry.bodyObject, entry.serial, static_cast<std::uint32_t>(&entry - _entries.data()),
            entry.hooks};
}

// A pair is found once: from its collider with a body, and between two bodies from the one
// switched on first. Candidates in slot order keep the pairs sorted for the tracker.
void PhysicsWorld::DetectContacts() {
    _contacts.BeginStep();
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        const Entry& entry = _entries[slot];
        // Static colliders never start a pair, so two of them are never tested against each other.
        if (entry.collider == nullptr || entry.body == nullptr) {
            continue;
        }
        _candidates.clear();
        ForEachCandidate(entry.bounds.Grown(contactOffset), [&](std::uint32_t other) {
            const Entry& candidate = _entries[other];
            // Colliders of one body ignore each other. Between bodies the lower serial owns the
            // pair: 3 and 7 meet only from 3, while a static collider with serial 1 is accepted
            // from either.
            if (other != slot && candidate.body != entry.body &&
                (candidate.body == nullptr || candidate.serial > entry.serial)) {
                _candidates.push_back(other);
            }
        });
        // The grid yields candidates cell by cell; the tracker's comparison with the previous step
        // needs them ascending.
        std::sort(_candidates.begin(), _candidates.end());
        for (const std::uint32_t other : _candidates) {
            const Entry& candidate = _entries[other];
            if (ColliderShape::Touching(entry.shape, candidate.shape, contactOffset)) {
                // One trigger is enough to make the whole pair a trigger pair.
                _contacts.Add(SideOf(entry), SideOf(candidate), entry.trigger || candidate.trigger);
            }
        }
    }
}

// Queries -------------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::NextStamp() {
    // When the counter wraps to 0, all marks are wiped and counting restarts at 1, so that an old
    // mark cannot pass for the current ray's.
    if (++_stamp == 0) {
        for (Entry& entry : _entries) {
            entry.stamp = 0;
        }
        _stamp = 1;
    }
    return _stamp;
}

// Offers each live slot once, since it is either filed, large or unfiled, but in no useful order.
// Callers must have synced first.
template <class Visit>
void PhysicsWorld::ForEachCandidate(const Aabb& box, Visit&& visit) {
    auto offer = [&](std::uint32_t slot) {
        const Entry& entry = _entries[slot];
        // The grid search is coarse, so the bounds decide. With a small extent of 0.5, a box
        // starting at x = 2 also fetches a centre at 1.6; if that collider is only 0.2 to each
        // side it ends at 1.8 and is dropped.
        if (entry.collider != nullptr && entry.bounds.Overlaps(box)) {
            visit(slot);
        }
    };
    // Filed colliders by their centres: those that can reach the box lie within their extent of it.
    _cells.ForEachInBox(box.min.x - _smallExtent, box.min.z - _smallExtent, box.max.x + _smallExtent,
                        box.max.z + _smallExtent, offer);
    for (const std::uint32_t slot : _large) {
        offer(slot);
    }
    for (const std::uint32_t slot : _unfiled) {
        offer(slot);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, mask, results, triggers);
    return results;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& results,
                                 QueryTriggers triggers) {
    RequireSphere("OverlapSphere", center, radius);
    EnsureSynced();
    // Cleared only after the checks and the sync, so a call that throws leaves the caller's list
    // as it was.
    results.clear();
    _candidates.clear();
    ForEachCandidate(Aabb::Around(center, {radius, radius, radius}),
                     [this](std::uint32_t slot) { _candidates.push_back(slot); });
    // Puts the results in registration order, whatever cells the colliders lie in.
    std::sort(_candidates.begin(), _candidates.end());
    for (const std::uint32_t slot : _candidates) {
        const Entry& entry = _entries[slot];
        // The distance is 0 inside a shape, so a radius of 0 finds the shapes that contain the
        // point. The layer is read from the collider now, whereas shape and trigger flag date from
        // the last sync.
        if ((triggers == QueryTriggers::Ignore && entry.trigger) || entry.shape.DistanceTo(center) > radius ||
            !mask.Contains(entry.collider->Layer())) {
            continue;
        }
        results.push_back(entry.collider);
    }
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    RequireSphere("CheckSphere", center, radius);
    EnsureSynced();
    bool found = false;
    ForEachCandidate(Aabb::Around(center, {radius, radius, radius}), [&](std::uint32_t slot) {
        const Entry& entry = _entries[slot];
        // The walk cannot be stopped early, but once something is found the remaining candidates
        // skip the costly tests.
        found = found || ((triggers == QueryTriggers::Include || !entry.trigger) &&
                          entry.shape.DistanceTo(center) <= radius && mask.Contains(entry.collider->Layer()));
    });
    return found;
}

void PhysicsWorld::TestRay(std::uint32_t slot, const Ray& ray, LayerMask mask, QueryTriggers triggers, float& limit,
                           std::optional<RaycastHit>& best, std::uint32_t& bestSlot) const {
    const Entry& entry = _entries[slot];
    if (entry.collider == nullptr || (triggers == QueryTriggers::Ignore && entry.trigger)) {
        return;
    }
    float t0 = 0.0f;
    float t1 = limit;
    // A cheap test on the bounds, cut to the nearest hit so far, spares the exact shape test for
    // most misses.
    if (!entry.bounds.ClipRay(ray.origin, ray.direction, t0, t1)) {
        return;
    }
    const std::optional<ShapeHit> hit = entry.shape.Raycast(ray, limit);
    // On equal distances the lower slot wins, so the answer does not depend on visiting order:
    // with slot 4 hit at 10, slot 7 at 10 is refused and slot 2 at 10 takes over.
    if (!hit || (best && (hit->distance > limit || (hit->distance == limit && slot > bestSlot))) ||
        !mask.Contains(entry.collider->Layer())) {
        return;
    }
    best = RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance, entry.collider};
    bestSlot = slot;
    // Each accepted hit shortens the ray for the colliders still to come.
    limit = hit->distance;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, LayerMask mask, float maxDistance,
                                                QueryTriggers triggers) {
    if (!Finite(ray.origin) || !Finite(ray.direction) || ray.direction.SqrLength() < 1e-12f) {
        throw std::invalid_argument("PhysicsWorld::Raycast: the ray needs a finite origin and a non-zero direction");
    }
    // Refuses NaN as well, but lets an infinite distance through.
    if (!(maxDistance >= 0.0f)) {
        throw std::invalid_argument("PhysicsWorld::Raycast: maxDistance " + std::to_string(maxDistance) +
                                    " must be zero or more");
    }
    EnsureSynced();
    const Ray unit(ray.origin, ray.direction);
    float limit = maxDistance;
    std::optional<RaycastHit> best;
    std::uint32_t bestSlot = 0;
    const std::uint32_t stamp = NextStamp();
    auto test = [&](std::uint32_t slot) {
        Entry& entry = _entries[slot];
        // Neighbouring cells share most of their surroundings, so the walk offers the same
        // collider repeatedly; the stamp lets it be tested once per ray.
        if (entry.stamp != stamp) {
            entry.stamp = stamp;
            TestRay(slot, unit, mask, triggers, limit, best, bestSlot);
        }
    };
    // These are in no cell and must be tested directly. Going first, their hits can also cut the
    // grid walk short.
    for (const std::uint32_t slot : _large) {
        test(slot);
    }
    for (const std::uint32_t slot : _unfiled) {
        test(slot);
    }
    // Clipping to the filed bounds confines the walk to occupied ground: a ray from x = -100 along
    // x, with the bounds starting at -10, enters the grid at 90.
    float t0 = 0.0f;
    float t1 = maxDistance;
    // A collider the ray enters at a point has its centre in that point's cell or one around it.
    if (_anyFiled && _filedBounds.ClipRay(unit.origin, unit.direction, t0, t1)) {
        _cells.WalkRay(unit.origin.x, unit.origin.z, unit.direction.x, unit.direction.z, t0, t1,
                       [&](int column, int row, float enter) {
                           // Cells entered beyond the nearest hit cannot hold a closer one. A cell
                           // entered exactly at that distance is still searched, because a lower
                           // slot could win the tie.
                           if (best && enter > limit) {
                               return false;
                           }
                           _cells.ForEachAroundCell(column, row, test);
                           return true;
                       });
    }
    return best;
}

} // namespace Engine

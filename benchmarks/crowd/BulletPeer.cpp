/*
 * Runs Bullet's collision detection over a recorded crowd so its cost and counts can be set beside
 * other implementations. The constructor fills a collision world with a floor, a finish box,
 * barricades and one capsule per creature; each frame then goes through Place, Contacts and
 * SphereQueries in that order. Place only writes transforms. Contacts refreshes the bounding boxes
 * that the sphere queries search, so queries made before it would search the boxes of the previous
 * frame.
 */
#include "BulletPeer.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace {
// Bullet tests a pair only if each side's mask holds the other side's group. Boxes accept units
// alone, so the floor and barricades never pair with one another, and units must accept QueryGroup
// or the query sphere would find nothing.
constexpr short UnitGroup = 2;
constexpr short StaticGroup = 4;
constexpr short QueryGroup = 8;

struct CountHits : btCollisionWorld::ContactResultCallback {
    explicit CountHits(const btCollisionObject& probe) : query(&probe) {}
    const btCollisionObject* query;
    std::size_t hits = 0;
    const btCollisionObject* last = nullptr;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Each object once: Bullet may report several points of one pair.
        const btCollisionObject* other =
            a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
        // A positive distance is a gap, not a hit. Remembering one object is enough because
        // contactTest finishes the points of one object before the next: points from A, A, B count
        // 2.
        if (point.getDistance() <= 0.0f && other != last) {
            ++hits;
            last = other;
        }
        return 0;
    }
};
} // namespace

struct BulletPeer::World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet's capsule height runs between the centres of the two caps, so both radii come off to
    // make 2 in total: a radius of 0.5 leaves 1 + 0.5 + 0.5.
    btCapsuleShape capsule{CrowdFieldLayout::AgentRadius, 2.0f - 2.0f * CrowdFieldLayout::AgentRadius};
    btSphereShape querySphere{1.0f};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> creatures;
    btCollisionObject query;

    // Takes half extents. The object keeps a bare pointer to its shape, so boxShapes must hold the
    // shape for as long as the object is in use.
    void AddBox(btVector3 half, btVector3 at, bool turned) {
        boxShapes.push_back(std::make_unique<btBoxShape>(half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(boxShapes.back().get());
        btTransform place(turned ? btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI) : btQuaternion::getIdentity(), at);
        object->setWorldTransform(place);
        world.addCollisionObject(object.get(), StaticGroup, UnitGroup);
        objects.push_back(std::move(object));
    }
};

BulletPeer::BulletPeer(int creatures, float width, float length) : _world(std::make_unique<World>()) {
    World& w = *_world;
    w.AddBox({width * 0.5f, 0.5f, length * 0.5f}, {0, -0.5f, 0}, false);
    w.AddBox({width * 0.5f, 1, 1}, {0, 1, length * 0.5f + 1.0f}, false);
    for (const CrowdFieldLayout::Barricade& barricade : CrowdFieldLayout::Barricades()) {
        w.AddBox({3, 1, 0.5f}, {barricade.position.x, barricade.position.y, barricade.position.z}, barricade.turned);
    }
    for (int i = 0; i < creatures; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&w.capsule);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
        w.world.addCollisionObject(object.get(), UnitGroup, UnitGroup | StaticGroup | QueryGroup);
        w.creatures.push_back(object.get());
        w.objects.push_back(std::move(object));
    }
    w.query.setCollisionShape(&w.querySphere);
}

BulletPeer::~BulletPeer() {
    // The objects are declared after the world and so are destroyed before it, while the world's
    // destructor still walks its object list; each has to be taken out first.
    for (const auto& object : _world->objects) {
        _world->world.removeCollisionObject(object.get());
    }
}

void BulletPeer::Place(const CrowdTrajectories& trajectories, int frame) {
    for (std::size_t i = 0; i < _world->creatures.size(); ++i) {
        const Engine::Vector2 at = trajectories.At(frame, static_cast<int>(i));
        _world->creatures[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, 1.0f, at.y)));
    }
}

std::size_t BulletPeer::Contacts() {
    _world->world.performDiscreteCollisionDetection();
    std::size_t pairs = 0;
    const int manifolds = _world->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _world->dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // A manifold can exist with no points or with points slightly apart. Gaps of 0.015 and
            // 0.004 make one pair; 0.015 alone makes none.
            if (manifold->getContactPoint(p).getDistance() <= 0.01f) {
                ++pairs;
                break;
            }
        }
    }
    return pairs;
}

std::size_t BulletPeer::SphereQueries(const std::vector<Engine::Vector3>& centers, float radius) {
    World& w = *_world;
    w.querySphere.setUnscaledRadius(radius);
    std::size_t hits = 0;
    for (const Engine::Vector3& center : centers) {
        w.query.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
        // A new counter for each sphere, so a creature inside two spheres counts twice in the
        // total.
        CountHits count(w.query);
        count.m_collisionFilterGroup = QueryGroup;
        count.m_collisionFilterMask = UnitGroup;
        w.world.contactTest(&w.query, count);
        hits += count.hits;
    }
    return hits;
}

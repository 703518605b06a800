#pragma once

#include "CrowdTrajectories.h"

#include <memory>
#include <vector>

// The same crowd in Bullet's collision world (no dynamics): capsules moved to the recorded
// places, the broadphase and narrowphase run, and the touching pairs counted, as the physics
// world's contacts are. Only built when Debian's Bullet is installed; the game never links it.
class BulletPeer {
public:
    BulletPeer(int creatures, float width, float length);
    ~BulletPeer();
    BulletPeer(const BulletPeer&) = delete;
    BulletPeer& operator=(const BulletPeer&) = delete;

    void Place(const CrowdTrajectories& trajectories, int frame);
    // Collision detection and a walk over the touching pairs; returns their count.
    std::size_t Contacts();
    std::size_t SphereQueries(const std::vector<Engine::Vector3>& centers, float radius);

private:
    struct World;
    std::unique_ptr<World> _world;
};

#pragma once

#include "apps/render/ShapeInstance.h"
#include "apps/render/WorldFrame.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <unordered_map>
#include <vector>

// A burst of small spheres flying out of a particle holder and fading, a pure function of the
// time since the holder was first seen shown.
namespace ParticleBurst {

inline constexpr float Seconds = 0.8f;
inline constexpr int Pieces = 12;
inline constexpr float Reach = 1.6f;
inline constexpr float StartDiameter = 0.35f;
inline constexpr float EndDiameter = 0.1f;

// The pieces of a burst at `origin`, `age` seconds in; none before it starts or after it ends.
// Sphere instances, translucent.
std::vector<ShapeInstance> Make(Engine::Vector3 origin, Engine::Color color, float age);

} // namespace ParticleBurst

// When each shown holder first appeared, so its burst plays from the start each time it is
// shown. Only the renderer's memory: the scene is not touched.
class ParticleClock {
public:
    // Adds the burst pieces of every holder shown this frame to `out`; holders no longer shown are
    // forgotten, so showing one again restarts its burst.
    void Update(const std::vector<ParticleSource>& shown, float now, std::vector<ShapeInstance>& out);

private:
    struct Seen {
        Engine::LifeWatch watch;
        float since = 0.0f;
    };
    std::unordered_map<const MonoParticles*, Seen> _seen;
};

/*
 * Turns the time a particle holder has been on show into a cloud of small fading spheres.
 * ParticleClock remembers when each holder was first seen and passes its age to Make, which keeps
 * no state and computes each piece afresh. The times given to Update must be in seconds and come
 * from one running clock.
 */
#include "apps/render/ParticleBurst.h"

#include "apps/render/MeshGeometry.h"
#include "engine/camera/Matrix4.h"
#include "game/effects/MonoParticles.h"

#include <cmath>
#include <numbers>

namespace ParticleBurst {

std::vector<ShapeInstance> Make(Engine::Vector3 origin, Engine::Color color, float age) {
    std::vector<ShapeInstance> pieces;
    // Written as a negation so that a NaN age is turned away as well.
    if (!(age >= 0.0f) || age >= Seconds) {
        return pieces;
    }
    // Halfway, at 0.4 seconds, t is 0.5: the pieces have travelled 1.2 of their 1.6 units, measure
    // 0.225 across and have half their alpha left.
    const float t = age / Seconds;
    // Fast out, slowing down: the pieces are thrown rather than drifting.
    const float travel = Reach * (1.0f - (1.0f - t) * (1.0f - t));
    const float diameter = StartDiameter + (EndDiameter - StartDiameter) * t;
    const float alpha = color.a * (1.0f - t);
    const float goldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < Pieces; ++i) {
        // Spread over the upper half of a sphere, evenly by the golden angle.
        const float up = 0.15f + 0.85f * (static_cast<float>(i) + 0.5f) / Pieces;
        // Completes a unit vector, so all pieces travel equally far. Up runs from about 0.19 to
        // 0.96, so none flies level or downwards.
        const float across = std::sqrt(1.0f - up * up);
        const float angle = goldenAngle * static_cast<float>(i);
        const Engine::Vector3 direction(across * std::cos(angle), up, across * std::sin(angle));
        ShapeInstance piece;
        piece.model = Engine::Matrix4::Translation(origin + direction * travel).elements;
        piece.scale = {diameter, diameter, diameter, 0.0f};
        piece.color = {color.r, color.g, color.b, alpha};
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace ParticleBurst

void ParticleClock::Update(const std::vector<ParticleSource>& shown, float now, std::vector<ShapeInstance>& out) {
    std::unordered_map<const MonoParticles*, Seen> still;
    for (const ParticleSource& source : shown) {
        auto found = _seen.find(source.holder);
        // An expired watch means the remembered holder is gone, so a new one at the same address
        // starts its own burst instead of inheriting the old time.
        Seen seen =
            found != _seen.end() && !found->second.watch.Expired() ? found->second : Seen{source.holder->Watch(), now};
        const auto pieces = ParticleBurst::Make(source.position, source.color, now - seen.since);
        out.insert(out.end(), pieces.begin(), pieces.end());
        still.emplace(source.holder, seen);
    }
    _seen = std::move(still);
}

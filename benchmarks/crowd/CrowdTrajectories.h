#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

// The field every crowd measurement plays on: 40 x 80 units, six barricades, agents of radius 0.4.
struct CrowdFieldLayout {
    static constexpr float Width = 40.0f;
    static constexpr float Length = 80.0f;
    static constexpr float AgentRadius = 0.4f;
    static constexpr int Frames = 600;
    static constexpr float FrameDelta = 1.0f / 60.0f;

    struct Barricade {
        Engine::Vector3 position;
        bool turned = false; // a quarter turn
    };
    static std::vector<Barricade> Barricades();
};

// Plain numbers, the same on every machine and library.
class CrowdNumbers {
public:
    explicit CrowdNumbers(std::uint64_t seed) : _state(seed) {}
    float Between(float low, float high);

private:
    std::uint64_t _state;
};

// Where each of `agents` walkers stood at every frame, recorded once by our navigation walking
// them to random spots on the field (a new spot on arrival).
class CrowdTrajectories {
public:
    explicit CrowdTrajectories(int agents);

    int Agents() const { return _agents; }
    Engine::Vector2 At(int frame, int agent) const {
        return _positions[static_cast<std::size_t>(frame) * static_cast<std::size_t>(_agents) +
                          static_cast<std::size_t>(agent)];
    }

private:
    int _agents;
    std::vector<Engine::Vector2> _positions;
};

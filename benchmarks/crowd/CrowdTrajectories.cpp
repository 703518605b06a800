/*
 * Lays out the barricades, draws repeatable numbers and records a walking crowd once for later
 * replay.
 */
#include "CrowdTrajectories.h"

#include "CrowdField.h"

std::vector<CrowdFieldLayout::Barricade> CrowdFieldLayout::Barricades() {
    return {{{-10, 1, -25}, false}, {{8, 1, -14}, true},  {{-4, 1, -2}, false},
            {{12, 1, 8}, false},    {{-12, 1, 18}, true}, {{3, 1, 28}, false}};
}

float CrowdNumbers::Between(float low, float high) {
    _state = _state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 bits fit a float exactly, so unit stays below 1.
    const float unit = static_cast<float>(_state >> 40) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
}

CrowdTrajectories::CrowdTrajectories(int agents) : _agents(agents) {
    CrowdField field(agents, CrowdField::Parts::Walkers);
    _positions.reserve(static_cast<std::size_t>(agents) * CrowdFieldLayout::Frames);
    // Positions go in frame by frame, agent by agent, the order At computes its index from.
    for (int frame = 0; frame < CrowdFieldLayout::Frames; ++frame) {
        field.StepNavigation();
        field.Steer();
        for (int agent = 0; agent < agents; ++agent) {
            _positions.push_back(field.GroundPosition(agent));
        }
    }
}

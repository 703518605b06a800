#pragma once

#include <string_view>
#include <vector>

// The game's sounds are made, not recorded: each clip name has a short recipe (the spawn's soft
// rising pop, the attack's low thud, the selection's two-note chime, ...), and a name without one
// gets a plain soft blip. Mono samples from -1 to 1, quiet at both ends so they never click.
class ClipSynthesis {
public:
    static constexpr int SampleRate = 44100;

    // `lengthSeconds` is the clip's own length; a clip of no length gets a short default.
    static std::vector<float> Synthesize(std::string_view clipName, float lengthSeconds);
    // Whether the name has a recipe of its own.
    static bool Knows(std::string_view clipName);
};

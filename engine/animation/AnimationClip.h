#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/scene/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A designer asset: a stretch of animation with its events and keyframed child poses. Shared by
// every controller that plays it, so it is held as std::shared_ptr<const AnimationClip>.
struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds, more than 0
    bool loop = false;   // a looping clip starts over at its end; otherwise it holds its last pose
    std::vector<AnimationEvent> events;
    std::vector<AnimationTrack> tracks; // at most one per path

    void VisitFields(FieldVisitor& fields) {
        fields.Required("name", name);
        fields.Field("length", length);
        fields.Field("loop", loop);
        fields.Field("events", events);
        fields.Field("tracks", tracks);
    }

    const AnimationTrack* FindTrack(std::string_view path) const;

    // Throws std::invalid_argument naming the clip and the faulty event, track or key.
    void Validate() const;
};

} // namespace Engine

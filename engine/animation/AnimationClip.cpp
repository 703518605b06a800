/*
 * Looks up a clip's tracks by path and checks clip data before it is played. Validate goes from
 * the clip's name and length to its events, then its tracks and their keys, and throws at the
 * first fault. The later checks rely on the earlier ones, since event and key times are measured
 * against a length already known to be finite and positive.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

[[noreturn]] void Fail(const AnimationClip& clip, const std::string& what) {
    throw std::invalid_argument("animation clip \"" + clip.name + "\": " + what);
}

template <class Key>
void ValidateKeys(const AnimationClip& clip, const AnimationTrack& track, const std::vector<Key>& keys,
                  const char* property) {
    // Keys at equal times pass, as only a step backwards is refused; an empty list passes too.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float time = keys[i].time;
        const std::string where = "track \"" + track.path + "\", " + property + " key " + std::to_string(i);
        // The isfinite test is needed because NaN compares false with both bounds and would slip
        // through.
        if (!std::isfinite(time) || time < 0.0f || time > clip.length) {
            Fail(clip, where + ": time " + std::to_string(time) + " is outside 0 to " + std::to_string(clip.length));
        }
        if (i > 0 && time < keys[i - 1].time) {
            Fail(clip, where + ": keys are not in time order");
        }
    }
}

} // namespace

// The match is exact. The pointer refers into tracks, so it lasts only until that vector changes.
const AnimationTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (const AnimationTrack& track : tracks) {
        if (track.path == path) {
            return &track;
        }
    }
    return nullptr;
}

void AnimationClip::Validate() const {
    // Checked before anything else because Fail quotes the name to identify the clip.
    if (name.empty()) {
        throw std::invalid_argument("animation clip without a name");
    }
    if (!std::isfinite(length) || length <= 0.0f) {
        Fail(*this, "length " + std::to_string(length) + " must be more than 0");
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& event = events[i];
        const std::string where = "event " + std::to_string(i) + " \"" + event.method + "\"";
        if (event.method.empty()) {
            Fail(*this, where + " has no method name");
        }
        if (!std::isfinite(event.time) || event.time < 0.0f || event.time > length) {
            Fail(*this, where + ": time " + std::to_string(event.time) + " is outside 0 to " + std::to_string(length));
        }
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        // Compares with earlier tracks only, so each pair is seen once. FindTrack returns the
        // first match, so a second track for the same path could never be found.
        for (std::size_t j = 0; j < i; ++j) {
            if (tracks[j].path == track.path) {
                Fail(*this, "two tracks for the path \"" + track.path + "\"");
            }
        }
        if (!track.rotation.empty() && !track.eulerRotation.empty()) {
            Fail(*this, "track \"" + track.path + "\" has both rotation and eulerRotation keys");
        }
        ValidateKeys(*this, track, track.position, "position");
        ValidateKeys(*this, track, track.rotation, "rotation");
        ValidateKeys(*this, track, track.eulerRotation, "eulerRotation");
        ValidateKeys(*this, track, track.scale, "scale");
    }
}

} // namespace Engine

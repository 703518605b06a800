/*
 * Checks that synthesis gives each clip in the game's sound records a usable waveform of its own.
 * GameClips supplies the names and lengths, Rms measures loudness, and Unlikeness boils two
 * waveforms down to one number, so that audible and distinct become simple thresholds. The last
 * tests leave the records aside and cover unknown names, unusable lengths and repeatability.
 */
#include "apps/shell/ClipSynthesis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Clip {
    std::string name;
    float length = 0.0f;
};

// Every clip the designer data names: each must have a sound of its own.
std::vector<Clip> GameClips() {
    std::ifstream file(std::filesystem::path(HORDE_SOURCE_DIR) / "assets/records/Sounds.json");
    const nlohmann::json sounds = nlohmann::json::parse(file);
    std::vector<Clip> clips;
    for (const nlohmann::json& record : sounds["records"]) {
        // The records file may hold other types, and only AudioClip entries are taken.
        if (record["type"] == "AudioClip") {
            clips.push_back({record["fields"]["name"], record["fields"]["length"]});
        }
    }
    return clips;
}

float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// How unlike two sounds are: the mean difference of their loudness over 10 ms windows and of
// their sign changes (a crude pitch), so that a louder copy or a shifted copy is not "distinct".
float Unlikeness(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t window = ClipSynthesis::SampleRate / 100;
    // Only whole windows that both sounds have are compared. At 44100 samples a second a window is
    // 441 samples, so clips of 13230 and 8820 samples share 20 windows and the longer one's tail
    // is ignored.
    const std::size_t windows = std::min(a.size(), b.size()) / window;
    const auto describe = [window](const std::vector<float>& s, std::size_t w, float& level, float& crossings) {
        double sum = 0.0;
        int changes = 0;
        for (std::size_t i = w * window; i < (w + 1) * window; ++i) {
            sum += std::abs(s[i]);
            // The very first sample has no predecessor. Later windows do look back one sample, so
            // a sign change on a window's border is counted once, in the later window. Zero counts
            // as positive.
            changes += i > 0 && (s[i] >= 0.0f) != (s[i - 1] >= 0.0f) ? 1 : 0;
        }
        level = static_cast<float>(sum / static_cast<double>(window));
        crossings = static_cast<float>(changes) / static_cast<float>(window);
    };
    double total = 0.0;
    for (std::size_t w = 0; w < windows; ++w) {
        float levelA = 0, crossA = 0, levelB = 0, crossB = 0;
        describe(a, w, levelA, crossA);
        describe(b, w, levelB, crossB);
        // Sign changes are a small share of a window, so they weigh four times. Levels of 0.20 and
        // 0.10 with shares of 0.10 and 0.05 add 0.10 + 4 * 0.05 = 0.30.
        total += std::abs(levelA - levelB) + 4.0f * std::abs(crossA - crossB);
    }
    // Clips too short for one window count as alike, which fails the distinctness check instead of
    // dividing by zero.
    return windows > 0 ? static_cast<float>(total / static_cast<double>(windows)) : 0.0f;
}

TEST(ClipSynthesis, EveryGameClipIsAudibleInRangeAndQuietAtItsEnds) {
    const std::vector<Clip> clips = GameClips();
    ASSERT_FALSE(clips.empty());
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(ClipSynthesis::Knows(clip.name)) << "no recipe: it would play the plain blip";
        const std::vector<float> samples = ClipSynthesis::Synthesize(clip.name, clip.length);
        // Rounded to the nearest sample, since a float product can fall just below a whole number
        // and would lose a sample if cut.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(clip.length * ClipSynthesis::SampleRate)));
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                                [](float s) { return std::isfinite(s) && s >= -1.0f && s <= 1.0f; }));
        EXPECT_GT(Rms(samples), 0.05f);
        EXPECT_LT(std::abs(samples.front()), 0.05f) << "starts with a click";
        EXPECT_LT(std::abs(samples.back()), 0.01f) << "ends with a click";
    }
}

TEST(ClipSynthesis, GameClipsSoundUnlikeEachOther) {
    const std::vector<Clip> clips = GameClips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Starts after i, so each pair is compared once and no clip with itself.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            const float unlike = Unlikeness(ClipSynthesis::Synthesize(clips[i].name, clips[i].length),
                                            ClipSynthesis::Synthesize(clips[j].name, clips[j].length));
            EXPECT_GT(unlike, 0.03f) << clips[i].name << " and " << clips[j].name << " sound alike";
        }
    }
}

TEST(ClipSynthesis, OtherNamesAndLengthsStillMakeASound) {
    struct Case {
        const char* name;
        float length;
        std::size_t samples;
    };
    const Case cases[] = {
        {"no_such_clip", 0.3f, 13230}, // the plain blip
        {"click", 0.0f, 8820},         // no length: the default 0.2 s
        {"click", -1.0f, 8820},        // a broken length: the default too
        {"hit", NAN, 8820},            // not a number: the default
        {"smash", 60.0f, 5 * 44100},   // capped at five seconds
    };
    // Each row goes through the same call the game clips use; the loudness bar is lower here, at
    // 0.02 instead of 0.05.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length));
        const std::vector<float> samples = ClipSynthesis::Synthesize(c.name, c.length);
        EXPECT_EQ(samples.size(), c.samples);
        EXPECT_GT(Rms(samples), 0.02f);
    }
    EXPECT_FALSE(ClipSynthesis::Knows("no_such_clip"));
}

TEST(ClipSynthesis, SameClipSoundsTheSameEveryTime) {
    // Compares every sample exactly, so any noise in a recipe has to come out the same on each
    // call.
    EXPECT_EQ(ClipSynthesis::Synthesize("bite", 0.3f), ClipSynthesis::Synthesize("bite", 0.3f));
}

} // namespace

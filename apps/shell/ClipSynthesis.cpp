/*
 * Builds a clip's waveform one sample at a time from small generators that keep their own state:
 * noise, low-pass filters and sine oscillators. Synthesize settles the length, finds the name's
 * factory in the Recipes table, and calls the new recipe once per sample in time order. Each call
 * starts from fresh generators, so a clip sounds the same however often it is made. Finish then
 * levels the whole clip and fades its end, so a recipe sets only the balance between its parts,
 * not the final loudness.
 */
#include "apps/shell/ClipSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <unordered_map>

namespace {

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
constexpr float DefaultLength = 0.2f;
constexpr float Peak = 0.8f;

// Repeatable white noise: every run of a clip sounds the same.
class Noise {
public:
    // The multiply and add wrap around in 64 bits. The shift keeps the top 24 bits, which a float
    // holds exactly; dividing by 2^23 and subtracting 1 gives -1 up to just below 1, so a shifted
    // value of 2^23 comes out as 0.
    float Next() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(_state >> 40) / static_cast<float>(1ULL << 23) - 1.0f;
    }

private:
    std::uint64_t _state = 0x9e3779b97f4a7c15ULL;
};

// A one-pole low-pass filter for softening noise.
class LowPass {
public:
    // The share of the remaining distance to the input that is covered per sample. At 900 Hz it is
    // about 0.12, at 2200 Hz about 0.27: a lower cutoff follows the input more slowly and so
    // sounds duller.
    explicit LowPass(float cutoffHz) : _k(1.0f - std::exp(-Tau * cutoffHz / ClipSynthesis::SampleRate)) {}
    float operator()(float input) {
        _value += _k * (input - _value);
        return _value;
    }

private:
    float _k;
    float _value = 0.0f;
};

// A sine whose frequency may change from sample to sample, keeping its phase continuous.
class Oscillator {
public:
    float operator()(float frequencyHz) {
        _phase += Tau * frequencyHz / ClipSynthesis::SampleRate;
        // Keeps the phase small so that float precision does not fade over a long clip. One
        // subtraction is enough while the frequency stays below the sample rate.
        if (_phase > Tau) {
            _phase -= Tau;
        }
        return std::sin(_phase);
    }

private:
    float _phase = 0.0f;
};

// A straight ramp that is 0 at t = 0, so a sound starts from silence. A negative t would give a
// negative gain, so callers must not pass one.
float Attack(float t, float seconds) { return std::min(1.0f, t / seconds); }
float Decay(float t, float perSecond) { return std::exp(-t * perSecond); }
// From `from` to `to` over the clip, exponentially, as pitch is heard.
float Sweep(float from, float to, float along) { return from * std::pow(to / from, along); }

struct Voice {
    float t = 0.0f;      // seconds from the start
    float along = 0.0f;  // 0 to 1 through the clip
    float length = 0.0f; // the clip in seconds
};

using Recipe = std::function<float(const Voice&)>;

Recipe RisingPop() {
    return [tone = Oscillator(), overtone = Oscillator()](const Voice& v) mutable {
        // The factor 1.5 ends the rise two thirds of the way through; the pitch then holds at 660
        // Hz.
        const float pitch = Sweep(220.0f, 660.0f, std::min(1.0f, v.along * 1.5f));
        return (tone(pitch) + 0.25f * overtone(pitch * 2.0f)) * Attack(v.t, 0.008f) * Decay(v.t, 7.0f);
    };
}

Recipe LowThud(float from, float to, float noiseAmount, float decayPerSecond) {
    return [=, tone = Oscillator(), noise = Noise(), soft = LowPass(900.0f)](const Voice& v) mutable {
        const float body = tone(Sweep(from, to, v.along)) * Decay(v.t, decayPerSecond);
        // The noise dies 2.5 times as fast as the tone, so it roughens only the start of the thud.
        const float grit = soft(noise.Next()) * noiseAmount * Decay(v.t, decayPerSecond * 2.5f);
        return (body + grit) * Attack(v.t, 0.003f);
    };
}

Recipe TwoNoteChime() {
    return [low = Oscillator(), high = Oscillator(), lowBell = Oscillator(),
            highBell = Oscillator()](const Voice& v) mutable {
        // The second, higher note a third of the way in.
        const float secondAt = v.t - v.length / 3.0f;
        const float first = (low(880.0f) + 0.3f * lowBell(2640.0f)) * Decay(v.t, 30.0f) * Attack(v.t, 0.002f);
        // The high oscillators are not run before the second note is due, so they start from phase
        // 0 at its onset; this test also keeps negative times out of Attack and Decay. In a 0.3 s
        // clip the note enters at 0.1 s.
        const float second = secondAt < 0.0f ? 0.0f
                                             : (high(1318.5f) + 0.3f * highBell(3955.5f)) * Decay(secondAt, 25.0f) *
                                                   Attack(secondAt, 0.002f);
        return (first + second) * 0.6f;
    };
}

Recipe Crunch() {
    return [noise = Noise(), soft = LowPass(2200.0f), tone = Oscillator()](const Voice& v) mutable {
        // Three quick bites of filtered noise over a low growl.
        const float beat = std::fmod(v.along * 3.0f, 1.0f);
        // The decay runs on the position within a bite, not on seconds, so each third of the clip
        // falls from 1 to nearly 0 and jumps back, whatever the clip's length.
        const float bites = Decay(beat, 9.0f);
        return (soft(noise.Next()) * 1.6f * bites + 0.4f * tone(110.0f) * Decay(v.t, 6.0f)) * Attack(v.t, 0.004f);
    };
}

Recipe Whoosh() {
    return [noise = Noise(), soft = LowPass(400.0f), softer = LowPass(400.0f)](const Voice& v) mutable {
        // Noise swelling and fading, a little brighter at the middle.
        const float swell = std::sin(std::numbers::pi_v<float> * v.along);
        // Two filters in a row cut the high frequencies more steeply than one. The squared sine is
        // 0 at the start, 0.5 a quarter of the way in and 1 in the middle.
        return softer(soft(noise.Next())) * 6.0f * swell * swell;
    };
}

Recipe Crack() {
    return [noise = Noise(), boom = Oscillator()](const Voice& v) mutable {
        // The noise fades first and leaves the boom: after 0.05 s the noise is at about 0.11 and
        // the boom at about 0.35.
        return (noise.Next() * Decay(v.t, 45.0f) + 0.7f * boom(Sweep(140.0f, 45.0f, v.along)) * Decay(v.t, 14.0f)) *
               Attack(v.t, 0.001f);
    };
}

Recipe Blip() {
    return [tone = Oscillator()](const Voice& v) mutable {
        return tone(600.0f) * Attack(v.t, 0.005f) * Decay(v.t, 20.0f);
    };
}

// The table holds factories rather than finished recipes, because a recipe changes as it runs: a
// shared one would carry its phase and noise over into the next clip.
const std::unordered_map<std::string, std::function<Recipe()>>& Recipes() {
    static const std::unordered_map<std::string, std::function<Recipe()>> recipes = {
        {"zombie_rise", RisingPop},
        {"hit", [] { return LowThud(95.0f, 50.0f, 0.6f, 14.0f); }},
        {"click", TwoNoteChime},
        {"bite", Crunch},
        {"throw", Whoosh},
        {"smash", [] { return LowThud(70.0f, 35.0f, 1.0f, 7.0f); }},
        {"punch", [] { return LowThud(160.0f, 70.0f, 0.35f, 22.0f); }},
        {"shot", Crack},
    };
    return recipes;
}

// Scales the loudest sample to Peak and fades the last few milliseconds out.
void Finish(std::vector<float>& samples) {
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // An all-silent clip keeps a gain of 0 instead of dividing by zero.
    const float gain = loudest > 0.0f ? Peak / loudest : 0.0f;
    // 44100 / 200 is 220 samples, about 5 ms; a shorter clip fades over its whole length.
    const std::size_t fade = std::min<std::size_t>(samples.size(), ClipSynthesis::SampleRate / 200);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t fromEnd = samples.size() - i;
        // fromEnd is 1 at the last sample, so a full fade ends at 1/220 of the level.
        const float tail = fromEnd < fade ? static_cast<float>(fromEnd) / static_cast<float>(fade) : 1.0f;
        samples[i] = std::clamp(samples[i] * gain * tail, -1.0f, 1.0f);
    }
}

} // namespace

bool ClipSynthesis::Knows(std::string_view clipName) { return Recipes().contains(std::string(clipName)); }

std::vector<float> ClipSynthesis::Synthesize(std::string_view clipName, float lengthSeconds) {
    // Zero, negative, NaN and infinite lengths all become the default. The 5 second cap bounds the
    // memory at 220500 samples.
    const float length =
        lengthSeconds > 0.0f && std::isfinite(lengthSeconds) ? std::min(lengthSeconds, 5.0f) : DefaultLength;
    const auto it = Recipes().find(std::string(clipName));
    Recipe recipe = it != Recipes().end() ? it->second() : Blip();
    const auto count = static_cast<std::size_t>(std::lround(length * SampleRate));
    // A length that rounds to no samples still yields one, so the result is never empty.
    std::vector<float> samples(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        samples[i] = recipe({t, static_cast<float>(i) / static_cast<float>(samples.size()), length});
    }
    Finish(samples);
    return samples;
}

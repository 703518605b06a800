#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The window's sound output. Each clip becomes one sound buffer the first time it plays (its own
// samples, or ClipSynthesis's sound for its name); a small pool of sources lets one-shots overlap,
// the oldest giving way when every source is busy. Muting is the game's: a muted audio source
// never reaches the device.
class OpenAlAudioDevice : public Engine::AudioDevice {
public:
    static constexpr int SourceCount = 16;

    // The default output, or null when the machine has none (the game is silent then).
    static std::unique_ptr<OpenAlAudioDevice> Open();
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
    ~OpenAlAudioDevice() override;

    void PlayOneShot(std::shared_ptr<const Engine::AudioClip> clip, float volume) override;
    // How many one-shots are sounding now.
    int PlayingCount() const;
    // For a front end that pauses the whole output (the web page while hidden).
    ALCdevice* Device() const { return _device; }

private:
    // 0 when the buffer cannot be made: that clip stays silent.
    ALuint BufferFor(const Engine::AudioClip& clip);
    ALuint FreeSource();

    ALCdevice* _device;
    ALCcontext* _context;
    std::vector<ALuint> _sources;
    std::size_t _nextSource = 0;
    std::unordered_map<std::string, ALuint> _buffers; // by clip name
};

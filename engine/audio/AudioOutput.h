#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/scene/AppService.h"

#include <memory>
#include <utility>

namespace Engine {

class Application;

// The engine's way to the sound output, shared by every audio source of every scene. It owns the
// device the front end (or a test) gives it and starts silent, with a NullAudioDevice.
class AudioOutput : public AppService {
public:
    explicit AudioOutput(Application& app);

    AudioDevice& Device() const { return *_device; }
    // Replaces the device; a null device means silence.
    AudioDevice& SetDevice(std::unique_ptr<AudioDevice> device);
    // Makes a device of type T in place and returns it.
    template <class T, class... Args>
    T& UseDevice(Args&&... args) {
        auto device = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *device;
        SetDevice(std::move(device));
        return made;
    }

private:
    std::unique_ptr<AudioDevice> _device;
};

} // namespace Engine

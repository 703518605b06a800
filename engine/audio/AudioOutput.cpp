/*
 * Keeps a device in place at all times: construction and a null argument to SetDevice both install
 * a NullAudioDevice, so Device() needs no null check.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/NullAudioDevice.h"

namespace Engine {

AudioOutput::AudioOutput(Application& app) : _device(std::make_unique<NullAudioDevice>()) { (void)app; }

AudioDevice& AudioOutput::SetDevice(std::unique_ptr<AudioDevice> device) {
    _device = device != nullptr ? std::move(device) : std::make_unique<NullAudioDevice>();
    return *_device;
}

} // namespace Engine

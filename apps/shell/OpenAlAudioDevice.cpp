/*
 * Plays clips through OpenAL, holding the device, its context, a pool of sources and a cache of
 * buffers. Open acquires the device and makes the context current, then the constructor fills the
 * pool. PlayOneShot gets a buffer from BufferFor and a source from FreeSource and joins the two.
 * The al calls act on the current context, so it has to stay current for as long as the object
 * lives. Errors are kept by OpenAL until read, so an old one is cleared before a call whose result
 * matters.
 */
#include "apps/shell/OpenAlAudioDevice.h"

#include "apps/shell/ClipSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Signed 16-bit samples: the one format every OpenAL implementation takes.
std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Scaling by 32767 keeps 1.0 inside 16 bits, where 32768 would not fit. The clamp covers
        // clips whose own samples go beyond the range.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // The context has to go before its device can be closed.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(device, context);
}

// Takes ownership of both handles, which the destructor releases; the context must already be
// current.
OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
    alGetError();
    for (int i = 0; i < SourceCount; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A machine may offer fewer sources than SourceCount. The pool then stays shorter, and
        // with an empty one PlayOneShot does nothing.
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        _sources.push_back(source);
    }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const ALuint source : _sources) {
        alSourceStop(source);
    }
    if (!_sources.empty()) {
        alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    }
    for (const auto& [name, buffer] : _buffers) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlAudioDevice::PlayOneShot(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
    // Written as a negated test so that a NaN volume is turned away too.
    if (clip == nullptr || _sources.empty() || !(volume > 0.0f)) {
        return;
    }
    const ALuint buffer = BufferFor(*clip);
    if (buffer == 0) {
        return;
    }
    const ALuint source = FreeSource();
    // FreeSource may hand over a source that is still playing, and a playing source does not
    // accept a new buffer.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::min(volume, 1.0f));
    alSourcePlay(source);
    alGetError(); // a sound that cannot start is simply not heard
}

ALuint OpenAlAudioDevice::BufferFor(const Engine::AudioClip& clip) {
    // The name alone is the key, so clips that share a name share the sound of whichever played
    // first.
    const auto found = _buffers.find(clip.Name());
    if (found != _buffers.end()) {
        return found->second;
    }
    const bool own = clip.HasSamples();
    const std::vector<std::int16_t> pcm =
        ToPcm(own ? clip.Samples() : ClipSynthesis::Synthesize(clip.Name(), clip.Length()));
    const int rate = own ? clip.SampleRate() : ClipSynthesis::SampleRate;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        // The size is in bytes, two per sample. OpenAL copies the data, so pcm may go when the
        // method returns.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    } else {
        buffer = 0;
    }
    // A failure is stored as 0 as well, so that clip is not synthesized and tried again on each
    // play.
    _buffers.emplace(clip.Name(), buffer);
    return buffer;
}

// A source that has finished, else the one started longest ago.
ALuint OpenAlAudioDevice::FreeSource() {
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        // The search starts just after the source handed out last and wraps around, 15 being
        // followed by 0. The pool must not be empty here, or the remainder would divide by zero.
        const std::size_t index = (_nextSource + i) % _sources.size();
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[index], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            _nextSource = (index + 1) % _sources.size();
            return _sources[index];
        }
    }
    // With every source busy, the one at _nextSource is cut off and the index moves on, so further
    // requests take over different sources in turn.
    const ALuint oldest = _sources[_nextSource];
    _nextSource = (_nextSource + 1) % _sources.size();
    return oldest;
}

int OpenAlAudioDevice::PlayingCount() const {
    int playing = 0;
    for (const ALuint source : _sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

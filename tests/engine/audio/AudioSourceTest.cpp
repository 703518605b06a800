/*
 * Plays clips through an AudioSource and checks what reaches the output device, then checks how
 * clips get their length. A request goes from PlayOneShot to the fixture's device, which lists the
 * accepted plays in order with their clip and volume. The result tells the caller whether the play
 * was accepted: a muted or inactive source answers false, while a bad argument or volume throws.
 * The source tests build their own AudioFixture, so no plays carry over between them.
 */
#include "AudioFixture.h"

#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(AudioSource, OneShotsOverlapAndAreAllPlayed) {
    AudioFixture audio;
    EXPECT_TRUE(audio.source->PlayOneShot(audio.spawn));
    EXPECT_TRUE(audio.source->PlayOneShot(audio.hit));
    EXPECT_TRUE(audio.source->PlayOneShot(audio.spawn)); // the first is still sounding
    ASSERT_EQ(audio.device.Plays().size(), 3u);
    EXPECT_EQ(audio.device.Plays()[0].clip, audio.spawn);
    EXPECT_EQ(audio.device.Plays()[1].clip, audio.hit);
    EXPECT_EQ(audio.device.Plays()[2].clip, audio.spawn);
    EXPECT_EQ(audio.device.CountOf(*audio.spawn), 2u);
}

TEST(AudioSource, MutedOrStoppedSourcePlaysNothing) {
    AudioFixture audio;
    audio.source->mute = true;
    EXPECT_FALSE(audio.source->PlayOneShot(audio.spawn));
    EXPECT_TRUE(audio.device.Plays().empty());
    audio.source->mute = false;
    EXPECT_TRUE(audio.source->PlayOneShot(audio.spawn));
    EXPECT_EQ(audio.device.Plays().size(), 1u);

    audio.source->SetEnabled(false);
    EXPECT_FALSE(audio.source->PlayOneShot(audio.spawn));
    // Enabled again first, so that the refusal below can come only from the inactive object.
    audio.source->SetEnabled(true);
    audio.source->Object().SetActive(false);
    EXPECT_FALSE(audio.source->PlayOneShot(audio.spawn));
    // Still the one play made while unmuted: neither refused call left a record.
    EXPECT_EQ(audio.device.Plays().size(), 1u);
}

TEST(AudioSource, VolumeScaleMultipliesTheSourceVolume) {
    struct Case {
        float volume;
        float scale;
        float expected;
    };
    // A scale above 1 is accepted, as in 0.5 x 2 = 1. A product of 0 still reaches the device as a
    // play, unlike a muted source.
    const Case cases[] = {{1.0f, 1.0f, 1.0f}, {0.8f, 1.0f, 0.8f}, {0.8f, 0.5f, 0.4f},
                          {0.5f, 2.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    AudioFixture audio;
    for (const Case& c : cases) {
        // Without this, Plays() would grow and Plays()[0] would stay the first case.
        audio.device.Clear();
        audio.source->volume = c.volume;
        audio.source->PlayOneShot(audio.hit, c.scale);
        ASSERT_EQ(audio.device.Plays().size(), 1u);
        EXPECT_FLOAT_EQ(audio.device.Plays()[0].volume, c.expected) << c.volume << " x " << c.scale;
    }
}

TEST(AudioSource, BadCallsNameTheSource) {
    AudioFixture audio;
    // Passes when the call throws std::invalid_argument and the message holds both the quoted name
    // "Effects" and the fragment.
    const auto expectError = [&](const char* fragment, auto&& call) {
        try {
            call();
            ADD_FAILURE() << fragment << ": accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"Effects\""), std::string::npos) << message;
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
        }
    };
    expectError("without a clip", [&] { audio.source->PlayOneShot(nullptr); });
    expectError("volume scale", [&] { audio.source->PlayOneShot(audio.hit, -0.5f); });
    // The assignment itself is accepted; the range is checked when a clip is played.
    audio.source->volume = 1.5f;
    expectError("volume 1.5", [&] { audio.source->PlayOneShot(audio.hit); });
    EXPECT_TRUE(audio.device.Plays().empty());
}

TEST(AudioSource, WithoutADeviceEverythingIsSilentAndHarmless) {
    AudioFixture audio;
    Engine::AudioOutput& output = audio.app.Service<Engine::AudioOutput>();
    output.SetDevice(nullptr);
    // A null device is replaced by a NullAudioDevice, so Device() still has an object to refer to.
    EXPECT_NE(dynamic_cast<Engine::NullAudioDevice*>(&output.Device()), nullptr);
    EXPECT_TRUE(audio.source->PlayOneShot(audio.spawn)) << "the play is accepted and goes to silence";
}

TEST(AudioSource, OutputOutlivesScenes) {
    AudioFixture audio;
    audio.source->PlayOneShot(audio.spawn);
    audio.app.Scenes().LoadNow("Audio"); // a reload makes a new source
    audio.source->PlayOneShot(audio.hit);
    // The play from before the reload is still recorded, so the device was not reset with the
    // scene.
    ASSERT_EQ(audio.device.Plays().size(), 2u);
    EXPECT_EQ(audio.device.Plays()[1].clip, audio.hit);
}

TEST(AudioClip, LengthComesFromSamplesOrIsGiven) {
    // 22050 samples at 44100 per second last 0.5 seconds.
    const Engine::AudioClip tone("Tone", std::vector<float>(22050, 0.25f), 44100);
    EXPECT_FLOAT_EQ(tone.Length(), 0.5f);
    EXPECT_TRUE(tone.HasSamples());
    EXPECT_EQ(tone.SampleRate(), 44100);
    const Engine::AudioClip named("Spawn", 1.25f);
    EXPECT_FLOAT_EQ(named.Length(), 1.25f);
    EXPECT_FALSE(named.HasSamples());

    EXPECT_THROW(Engine::AudioClip("Bad", -1.0f), std::invalid_argument);
    EXPECT_THROW(Engine::AudioClip("Bad", std::vector<float>(10), 0), std::invalid_argument);
    // Written out instead of EXPECT_THROW because the message must also name the clip.
    try {
        const Engine::AudioClip broken("Broken", std::vector<float>(10), -8000);
        (void)broken;
        ADD_FAILURE() << "a negative rate was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"Broken\""), std::string::npos) << error.what();
    }
}

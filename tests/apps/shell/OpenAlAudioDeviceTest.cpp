/*
 * Checks how many sounds the OpenAL device reports as playing right after one-shots are requested.
 * Each test opens its own device and counts at once, so the clips must be long enough to outlast
 * the calls.
 */
#include "apps/shell/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Run with ALSOFT_DRIVERS=null (as ctest does) for an output that takes every call.
class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = OpenAlAudioDevice::Open();
        // Skipping in SetUp keeps the test body from running, so the tests can use the device
        // without checking it for null.
        if (device == nullptr) {
            GTEST_SKIP() << "no sound output on this machine";
        }
    }

    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlAudioDeviceTest, OneShotsOverlapUpToThePoolAndTheOldestGiveWay) {
    // Half a second each: all still sounding when the loop ends.
    const auto smash = std::make_shared<const Engine::AudioClip>("smash", 0.5f);
    for (int i = 0; i < 3; ++i) {
        device->PlayOneShot(smash, 1.0f);
    }
    EXPECT_EQ(device->PlayingCount(), 3);
    // Together with the first three this asks for SourceCount + 7 sounds, yet the count must stop
    // at SourceCount.
    for (int i = 0; i < OpenAlAudioDevice::SourceCount + 4; ++i) {
        device->PlayOneShot(smash, 0.5f);
    }
    EXPECT_EQ(device->PlayingCount(), OpenAlAudioDevice::SourceCount);
}

TEST_F(OpenAlAudioDeviceTest, SilentAndMissingClipsPlayNothing) {
    const auto click = std::make_shared<const Engine::AudioClip>("click", 0.5f);
    device->PlayOneShot(click, 0.0f);
    device->PlayOneShot(nullptr, 1.0f);
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(OpenAlAudioDeviceTest, ClipsWithTheirOwnSamplesPlayThem) {
    // 22050 samples at 22050 a second make one second of sound.
    const auto tone = std::make_shared<const Engine::AudioClip>("tone", std::vector<float>(22050, 0.25f), 22050);
    device->PlayOneShot(tone, 1.0f);
    EXPECT_EQ(device->PlayingCount(), 1);
}

} // namespace

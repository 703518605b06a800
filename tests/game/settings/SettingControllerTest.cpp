/*
 * Checks that the sound and vibration switches both start on, hold what they are given and do not
 * affect each other. Each test makes its own SettingController, so no state passes between them.
 */
#include "game/settings/SettingController.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingController, FreshServiceAllowsSoundAndVibration) {
    const Extension::SettingController settings;
    EXPECT_TRUE(settings.SoundState());
    EXPECT_TRUE(settings.VibroState());
}

struct SwitchCase {
    bool sound;
    bool vibration;
};

class SettingControllerSwitches : public testing::TestWithParam<SwitchCase> {};

// Each switch moves alone: a change of one never touches the other, whatever order they are set in.
TEST_P(SettingControllerSwitches, EachSwitchHoldsItsOwnValue) {
    const SwitchCase& row = GetParam();
    Extension::SettingController settings;
    // Changes and reads go through the interface, so the test covers the path used by code that
    // knows the service alone.
    Extension::ISettingService& service = settings;

    service.ChangeSoundState(row.sound);
    EXPECT_EQ(service.SoundState(), row.sound);
    // Vibration has not been set yet, so it must still have its starting value even in the rows
    // that turn sound off.
    EXPECT_TRUE(service.VibroState());

    service.ChangeVibrationState(row.vibration);
    EXPECT_EQ(service.VibroState(), row.vibration);
    EXPECT_EQ(service.SoundState(), row.sound);

    // Setting a switch to the value it has keeps it.
    service.ChangeSoundState(row.sound);
    service.ChangeVibrationState(row.vibration);
    EXPECT_EQ(service.SoundState(), row.sound);
    EXPECT_EQ(service.VibroState(), row.vibration);
}

// All four combinations; the row with both on sets each switch to the value it started with.
INSTANTIATE_TEST_SUITE_P(SettingController, SettingControllerSwitches,
                         testing::Values(SwitchCase{false, true}, SwitchCase{true, false}, SwitchCase{false, false},
                                         SwitchCase{true, true}));

TEST(SettingController, SwitchesCanBeTurnedBackOn) {
    Extension::SettingController settings;
    settings.ChangeSoundState(false);
    settings.ChangeVibrationState(false);
    settings.ChangeSoundState(true);
    // Both were off and one has been turned back on, so a shared value would show up here.
    EXPECT_TRUE(settings.SoundState());
    EXPECT_FALSE(settings.VibroState());
    settings.ChangeVibrationState(true);
    EXPECT_TRUE(settings.VibroState());
}

} // namespace

/*
 * Checks that action maps can be switched on and off independently and that a map which is off
 * stays silent, even when it is switched off in the middle of a frame. Two maps bind the same key,
 * so a single key press could reach both and any difference comes from their enabled state. The
 * tests feed key changes, run a frame and then take the logged events; taking them empties the
 * log, so each check covers only what happened since the one before.
 */
#include "InputFixture.h"

#include "engine/input/InputActionPhase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InputActionPhase;
using Engine::Key;
using Events = std::vector<std::string>;

namespace {

// Two maps whose actions are both bound to the space key.
const std::string TwoMaps = R"({"name": "Two", "maps": [
    {"name": "A", "actions": [{"name": "Jump", "type": "Button"}],
     "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}]},
    {"name": "B", "actions": [{"name": "Jump", "type": "Button"}],
     "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}]}]})";

} // namespace

TEST(InputActionMap, ADisabledMapRaisesNothingReadsZeroAndIsNeverPressed) {
    InputFixture fixture;
    Engine::InputActionAsset& asset = fixture.Load(TwoMaps);
    Engine::InputAction& a = asset.FindAction("A/Jump");
    Engine::InputAction& b = asset.FindAction("B/Jump");
    EventLog logA(a);
    EventLog logB(b);
    asset.FindMap("A").Enable();
    EXPECT_FALSE(asset.FindMap("B").IsEnabled()) << "maps start disabled";

    fixture.input.FeedKey(Key::Space, true);
    fixture.Frame();
    EXPECT_EQ(logA.Take(), (Events{"started", "performed"}));
    // The same key has just triggered map A, so the silence of B comes from its being disabled and
    // not from missing input.
    EXPECT_EQ(logB.Take(), Events{});
    EXPECT_FALSE(b.IsPressed());
    EXPECT_FALSE(b.WasPressedThisFrame());
    EXPECT_FLOAT_EQ(b.ReadValue<float>(), 0.0f);
    EXPECT_EQ(b.Phase(), InputActionPhase::Disabled);

    asset.FindMap("A").Disable();
    EXPECT_EQ(a.Phase(), InputActionPhase::Disabled);
    EXPECT_FALSE(a.IsPressed());
    // The release arrives after the disabling, so a "canceled" event could come from either step;
    // the empty log below rules out both.
    fixture.input.FeedKey(Key::Space, false);
    fixture.Frame();
    EXPECT_EQ(logA.Take(), Events{}) << "disabling cancels silently and the release is not seen";
}

TEST(InputActionMap, EnablingAndDisablingTheAssetCoversEveryMap) {
    InputFixture fixture;
    Engine::InputActionAsset& asset = fixture.Load(TwoMaps);
    EventLog logA(asset.FindAction("A/Jump"));
    EventLog logB(asset.FindAction("B/Jump"));
    asset.Enable();
    EXPECT_TRUE(asset.IsEnabled());
    fixture.input.FeedKey(Key::Space, true);
    fixture.Frame();
    // Two events are the started and performed of one press.
    EXPECT_EQ(logA.Take().size(), 2u);
    EXPECT_EQ(logB.Take().size(), 2u);

    asset.Disable();
    EXPECT_FALSE(asset.IsEnabled());
    // Release and press are fed together, so two frames are run to let both come through before
    // the logs are checked.
    fixture.input.FeedKey(Key::Space, false);
    fixture.input.FeedKey(Key::Space, true);
    fixture.Frame();
    fixture.Frame();
    EXPECT_EQ(logA.Take(), Events{});
    EXPECT_EQ(logB.Take(), Events{});
}

// Map A precedes B in the document, so its handler runs while B's events for the same key press
// are still to come. Enabling B again within the handler must not bring that press back.
TEST(InputActionMap, AMapDisabledByAnEarlierHandlerOfTheSameFrameRaisesNothingMore) {
    for (const bool enableAgain : {false, true}) {
        SCOPED_TRACE(enableAgain ? "disabled and enabled again" : "disabled");
        InputFixture fixture;
        Engine::InputActionAsset& asset = fixture.Load(TwoMaps);
        asset.Enable();
        Engine::InputActionMap& mapB = asset.FindMap("B");
        asset.FindAction("A/Jump").Started().Add([&] {
            mapB.Disable();
            if (enableAgain) {
                mapB.Enable();
            }
        });
        EventLog logB(asset.FindAction("B/Jump"));
        fixture.input.FeedKey(Key::Space, true);
        fixture.Frame();
        EXPECT_EQ(logB.Take(), Events{});
        // In the second pass B is enabled at this point, so only the fact that it missed the press
        // keeps it from raising "canceled".
        fixture.input.FeedKey(Key::Space, false);
        fixture.Frame();
        EXPECT_EQ(logB.Take(), Events{}) << "a press it never saw is not released either";
    }
}

TEST(InputActionMap, HandlersAreRemovedByTheirToken) {
    InputFixture fixture;
    Engine::InputAction& action = fixture.LoadEnabled(OneActionDocument("Button", "", {"<Keyboard>/f"}));
    int calls = 0;
    const auto token = action.Performed().Add([&] { ++calls; });
    fixture.input.FeedKey(Key::F, true);
    fixture.Frame();
    EXPECT_EQ(calls, 1);
    // True means that the token was still registered. The key is then released and pressed again,
    // since a key that is merely held would not perform a second time and the check would prove
    // nothing.
    EXPECT_TRUE(action.Performed().Remove(token));
    fixture.input.FeedKey(Key::F, false);
    fixture.input.FeedKey(Key::F, true);
    fixture.Frame();
    fixture.Frame();
    EXPECT_EQ(calls, 1);
}

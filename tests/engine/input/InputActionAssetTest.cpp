/*
 * Checks how an action asset is looked up, how its errors read and how its lifetime ties in with
 * the input system. The lookup tests load one shared JSON document through a fixture and compare
 * addresses, so a result has to be the very same object and not merely an equal one. The lifetime
 * tests build assets directly with FromJson, so they decide themselves when an asset or the input
 * system is destroyed. Events reach handlers only after input has been fed and a frame has begun.
 */
#include "InputFixture.h"

#include "engine/input/InputActionError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::InputActionAsset;
using Engine::InputActionError;
using Engine::Key;

namespace {

// "Back" stands in both maps and "Open" only in the second, which is what separates first-match
// lookup from a full search. "Keyboard" is a control scheme but not a map, so looking it up as a
// map has to fail.
const std::string Document = R"({"name": "PlayerInput", "maps": [
    {"name": "Player", "actions": [{"name": "Touch", "type": "Button"}, {"name": "Back", "type": "Button"}],
     "bindings": [{"path": "<Mouse>/press", "action": "Touch"}, {"path": "<Keyboard>/escape", "action": "Back"}]},
    {"name": "Menu", "actions": [{"name": "Back", "type": "Button"}, {"name": "Open", "type": "Button"}]}],
    "controlSchemes": [{"name": "Touch", "bindingGroup": "Touch"}, {"name": "Keyboard"}]})";

// The "no error" result contains none of the expected fragments, so a lookup that wrongly succeeds
// fails its case. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& lookup) {
    try {
        lookup();
    } catch (const InputActionError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(InputActionAsset, FindsMapsAndActionsByNameAndByMapSlashAction) {
    InputFixture fixture;
    const InputActionAsset& asset = fixture.Load(Document);
    EXPECT_EQ(asset.Name(), "PlayerInput");
    EXPECT_EQ(asset.MapCount(), 2u);
    EXPECT_EQ(&asset.FindMap("Menu"), &asset.MapAt(1));
    EXPECT_EQ(&asset.FindAction("Menu/Back"), &asset.FindMap("Menu").FindAction("Back"));
    EXPECT_EQ(&asset.FindAction("Back"), &asset.FindMap("Player").FindAction("Back")) << "the first map wins";
    EXPECT_EQ(&asset.FindAction("Open"), &asset.FindMap("Menu").FindAction("Open"));
    EXPECT_EQ(asset.FindAction("Player/Touch").FullName(), "Player/Touch");
    EXPECT_EQ(asset.TryFindMap("Nope"), nullptr);
    // "Open" exists in "Menu", so a null here shows that a qualified name does not fall back to
    // other maps.
    EXPECT_EQ(asset.TryFindAction("Player/Open"), nullptr);
    EXPECT_EQ(asset.TryFindAction("Nope/Back"), nullptr);
    EXPECT_EQ(asset.FindControlSchemeIndex("Keyboard"), 1);
    EXPECT_EQ(asset.FindControlSchemeIndex("Gamepad"), -1);
}

TEST(InputActionAsset, AMissingMapOrActionIsAnErrorNamingIt) {
    InputFixture fixture;
    const InputActionAsset& asset = fixture.Load(Document);
    struct Case {
        std::function<void()> lookup;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {[&] { (void)asset.FindMap("Keyboard"); }, {"\"PlayerInput\"", "no map \"Keyboard\""}},
        {[&] { (void)asset.FindAction("Keyboard/Pause"); }, {"no map \"Keyboard\""}},
        {[&] { (void)asset.FindAction("Player/Move"); }, {"map \"Player\"", "no action \"Move\""}},
        {[&] { (void)asset.FindAction("Pause"); }, {"no action \"Pause\" in any map"}},
        {[&] { (void)asset.FindMap("Player").FindAction("Open"); }, {"map \"Player\"", "no action \"Open\""}},
    };
    for (const Case& test : cases) {
        const std::string message = ErrorOf(test.lookup);
        for (const std::string& fragment : test.fragments) {
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
        }
    }
}

TEST(InputActionAsset, RegistersWithTheInputSystemForExactlyItsLifetime) {
    Engine::InputSystem input;
    int performed = 0;
    {
        const auto asset = InputActionAsset::FromJson(Document, input);
        const auto second = InputActionAsset::FromJson(Document, input);
        EXPECT_EQ(input.AssetCount(), 2u);
        asset->Enable();
        asset->FindAction("Player/Back").Performed().Add([&] { ++performed; });
        input.FeedKey(Key::Escape, true);
        input.BeginFrame();
        EXPECT_EQ(performed, 1);
    }
    EXPECT_EQ(input.AssetCount(), 0u);
    // The handler's counter outlives the assets, so a call from a leftover registration would show
    // up as 2. Two frames leave room for both the release and the new press to be processed.
    input.FeedKey(Key::Escape, false);
    input.FeedKey(Key::Escape, true);
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(performed, 1);

    EXPECT_THROW((void)InputActionAsset::FromJson(R"({"maps": [{"name": ""}]})", input), InputActionError);
    EXPECT_EQ(input.AssetCount(), 0u) << "a document that fails to build never registers";
}

TEST(InputActionAsset, AHandlerMayDestroyAssetsWithoutTheirLaterEventsBeingRaised) {
    Engine::InputSystem input;
    auto first = InputActionAsset::FromJson(Document, input);
    auto second = InputActionAsset::FromJson(Document, input);
    first->Enable();
    second->Enable();
    int laterCalls = 0;
    // Touch comes before Back in the map, and the first asset was created and enabled before the
    // second, so both counting handlers are due after this one.
    first->FindAction("Player/Touch").Performed().Add([&] {
        first.reset(); // its own asset, mid-frame
        second.reset();
    });
    first->FindAction("Player/Back").Performed().Add([&] { ++laterCalls; });
    second->FindAction("Player/Touch").Performed().Add([&] { ++laterCalls; });
    input.FeedPointer({0, 0}, true);
    input.FeedKey(Key::Escape, true);
    input.BeginFrame();
    // Null proves that the destroying handler ran; without this check, zero later calls could just
    // mean that nothing was raised.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(input.AssetCount(), 0u);
}

TEST(InputActionAsset, OutlivingTheInputSystemIsSafeButItCannotBeEnabledAgain) {
    auto input = std::make_unique<Engine::InputSystem>();
    const auto asset = InputActionAsset::FromJson(Document, *input);
    // The asset is still alive here and is destroyed at the end of the test, so its destructor
    // also has to cope with the system being gone.
    input.reset();
    EXPECT_THROW(asset->Enable(), std::logic_error);
}

/*
 * Checks how a ZombieSelector turns button clicks and store upgrades into a chosen zombie type,
 * button colours, icons, a sound and the tutorial event. SetUp builds only the screen; SaveLevels,
 * if used, comes next, then MakeStore reads the levels and Start puts the selector on top. The
 * tests then click the buttons or upgrade through the store and read the results from the widgets
 * and the recording fakes. The last tests spoil the record before construction, or destroy the
 * selector, and count the handlers on the store.
 */
#include "SelectorWidgets.h"
#include "game/economy/EconomyFixture.h"

#include "engine/ui/Canvas.h"
#include "game/economy/SaveKeys.h"
#include "game/spawning/ZombieSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Remembers every type the selector chose.
class RecordingSpawnerSetting final : public ISpawnerSettingService {
public:
    // Keeps repeats too, so the size counts the calls and the last entry is the type now in force.
    void ChangeZombieType(EZombieType zombieType) override { types.push_back(zombieType); }
    std::vector<EZombieType> types;
};

// A game screen with the three buttons and the shop's coin label; the store and the selector are
// made by the tests, after any saved levels are in place.
class ZombieSelectorTest : public testing::Test {
protected:
    void SetUp() override {
        fixture.Load([this](Engine::Scene& s) {
            Engine::SceneObject& screen = s.CreateObject("Screen");
            screen.AddComponent<Engine::Canvas>();
            dto = BuildSelectorWidgets(s, screen);
            Engine::SceneObject& coins = s.CreateObject("Coins", &screen);
            coins.AddComponent<Engine::RectTransform>();
            coinText = &coins.AddComponent<Engine::Label>();
        });
    }

    // The saved levels must be written before this runs, because the store takes them over when it
    // is made. The prices matter little here; the tests set levels directly through AddUpgrade.
    void MakeStore() {
        ShopDto shop;
        shop.StartMoney = 1000;
        shop.StartPrice = 100;
        shop.Multiplier = 1.5f;
        shop.CoinText = coinText;
        store = std::make_unique<StoreController>(shop, sceneService, fixture.platform.Saves(),
                                                  fixture.platform.Analytics());
    }

    ZombieSelector& Start() {
        MakeStore();
        selector = std::make_unique<ZombieSelector>(dto, spawner, *store, sound);
        return *selector;
    }

    void SaveLevels(int melee, int range, int mutant) {
        Save(fixture.platform.Saves(), SaveKeys::Upgrades(),
             {{EZombieType::Melee, melee}, {EZombieType::Range, range}, {EZombieType::Mutant, mutant}});
    }

    // "m", "r" or "u" for the melee, range or mutant button of the background's colour.
    std::string GreyButtons() const {
        // Letters are added in a fixed order, so one selected button gives "m", none gives an
        // empty string and two at once would give "mr". Comparing with a single letter thus also
        // proves that the others are not highlighted.
        std::string grey;
        grey += dto.MeleeButton.Image->color == ZombieSelector::SelectedColor ? "m" : "";
        grey += dto.RangeButton.Image->color == ZombieSelector::SelectedColor ? "r" : "";
        grey += dto.MutantButton.Image->color == ZombieSelector::SelectedColor ? "u" : "";
        for (const TypeButton* button : {&dto.MeleeButton, &dto.RangeButton, &dto.MutantButton}) {
            // Also rules out a third colour, such as that of a button the selector never painted,
            // which the letters alone would not show.
            EXPECT_TRUE(button->Image->color == ZombieSelector::SelectedColor ||
                        button->Image->color == ZombieSelector::NotSelectedColor);
        }
        return grey;
    }
    std::vector<std::string> Icons() const {
        return {dto.MeleeButton.Icon->sprite, dto.RangeButton.Icon->sprite, dto.MutantButton.Icon->sprite};
    }
    std::vector<std::string> Costs() const {
        return {dto.MeleeButton.CostText->text, dto.RangeButton.CostText->text, dto.MutantButton.CostText->text};
    }

    SceneFixture fixture;
    ZombieSelectorDto dto;
    Engine::Label* coinText = nullptr;
    FakeSceneService sceneService;
    FakeSoundService sound;
    RecordingSpawnerSetting spawner;
    // The selector refers to the store and removes its handler from it when it is destroyed.
    // Members are destroyed in reverse order, so the store has to stay declared before the
    // selector.
    std::unique_ptr<StoreController> store;
    std::unique_ptr<ZombieSelector> selector;
};

TEST_F(ZombieSelectorTest, StartsWithMeleeSelectedHighlightedAndHeard) {
    Start();
    EXPECT_EQ(GreyButtons(), "m");
    // Start-up goes through the same path as a click: one type is passed on and one sound is
    // played without any press.
    EXPECT_EQ(spawner.types, std::vector<EZombieType>{EZombieType::Melee});
    EXPECT_EQ(sound.selections, 1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"melee1", "range1", "mutant1"}));
    EXPECT_EQ(Costs(), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(ZombieSelectorTest, StartUpShowsTheSavedLevelsIcons) {
    SaveLevels(3, 1, 2);
    Start();
    EXPECT_EQ(Icons(), (std::vector<std::string>{"melee3", "range1", "mutant2"}));
}

// The number of raises follows the count of r in presses, not the final selection: "rum" ends on
// melee and still raises once.
struct PressCase {
    std::string presses; // m, r, u: melee, range, mutant button clicks, in order
    std::string grey;
    EZombieType selected;
    int tutorialRaises;
};

class ZombieSelectorPressTest : public ZombieSelectorTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ZombieSelectorPressTest, ThePressedLastIsSelectedAndOnlyRangeRaisesTheTutorialEvent) {
    const PressCase& c = GetParam();
    Start();
    int raises = 0;
    // Added after Start, which is harmless because the initial choice is melee and does not raise
    // the event.
    selector->OnChangeUnitTutorial().Add([&raises] { ++raises; });
    for (char press : c.presses) {
        const TypeButton& button = press == 'm' ? dto.MeleeButton : (press == 'r' ? dto.RangeButton : dto.MutantButton);
        ASSERT_TRUE(button.Button->Click());
    }
    EXPECT_EQ(GreyButtons(), c.grey);
    // The extra entry is the melee choice made at start-up; "murmu" therefore gives 5 + 1 = 6
    // types and as many sounds. Pressing the selected button again counts like any other press.
    ASSERT_EQ(spawner.types.size(), c.presses.size() + 1);
    EXPECT_EQ(spawner.types.back(), c.selected);
    EXPECT_EQ(sound.selections, static_cast<int>(c.presses.size()) + 1);
    EXPECT_EQ(raises, c.tutorialRaises);
    EXPECT_EQ(Costs(), (std::vector<std::string>{"2", "3", "4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ZombieSelectorPressTest,
    testing::Values(PressCase{"m", "m", EZombieType::Melee, 0}, PressCase{"mm", "m", EZombieType::Melee, 0},
                    PressCase{"r", "r", EZombieType::Range, 1}, PressCase{"rr", "r", EZombieType::Range, 2},
                    PressCase{"u", "u", EZombieType::Mutant, 0}, PressCase{"rum", "m", EZombieType::Melee, 1},
                    PressCase{"murmu", "u", EZombieType::Mutant, 1}));

TEST_F(ZombieSelectorTest, AnUpgradeChangesOnlyThatTypesIconAndNotTheSelection) {
    Start();
    dto.MutantButton.Button->Click();
    // The second argument is the new level, so the range icon moves from "range1" to "range2".
    store->AddUpgrade(EZombieType::Range, 2);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"melee1", "range2", "mutant1"}));
    EXPECT_EQ(GreyButtons(), "u");
    EXPECT_EQ(spawner.types.back(), EZombieType::Mutant);
    // One sound from start-up and one from the mutant click; the upgrade adds none.
    EXPECT_EQ(sound.selections, 2);
    EXPECT_EQ(Costs(), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(ZombieSelectorTest, ALevelBeyondTheIconSpritesNamesTheButton) {
    Start();
    try {
        // Level 4 would need index 3, but the three sprites end at index 2. The selector handles
        // the change inside this call, so its error comes out of AddUpgrade.
        store->AddUpgrade(EZombieType::Mutant, 4);
        FAIL() << "level 4 has no mutant icon";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("MutantButton.IconSprites"), std::string::npos) << error.what();
    }
}

struct MissingCase {
    std::string field;
    std::function<void(ZombieSelectorDto&)> spoil;
};

class ZombieSelectorLoadTest : public ZombieSelectorTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(ZombieSelectorLoadTest, ARecordWithAGapIsRefusedNamingButtonAndFieldAndSubscribesNothing) {
    const MissingCase& c = GetParam();
    // Range is saved at level 2 so that a sprite list cut to one entry is too short for it,
    // although it would do for level 1.
    SaveLevels(1, 2, 1);
    MakeStore();
    c.spoil(dto);
    // Counted after the store is made and before the selector is tried, so any difference later
    // comes from the refused selector.
    const std::size_t storeHandlers = store->OnChanged().HandlerCount();
    try {
        ZombieSelector refused(dto, spawner, *store, sound);
        FAIL() << "accepted a record without " << c.field;
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
    // When a constructor throws, the destructor of that object does not run. A handler added
    // before the check would therefore stay behind and point to an object that no longer exists.
    EXPECT_EQ(store->OnChanged().HandlerCount(), storeHandlers);
    EXPECT_EQ(sound.selections, 0);
    EXPECT_TRUE(spawner.types.empty());
}

// Each case empties one field of one button and spreads the fields over all three, so the error
// has to name the right button as well as the field.
INSTANTIATE_TEST_SUITE_P(
    Records, ZombieSelectorLoadTest,
    testing::Values(
        MissingCase{"MeleeButton.Image", [](ZombieSelectorDto& d) { d.MeleeButton.Image.Reset(); }},
        MissingCase{"RangeButton.Icon", [](ZombieSelectorDto& d) { d.RangeButton.Icon.Reset(); }},
        MissingCase{"MutantButton.Button", [](ZombieSelectorDto& d) { d.MutantButton.Button.Reset(); }},
        MissingCase{"MeleeButton.CostText", [](ZombieSelectorDto& d) { d.MeleeButton.CostText.Reset(); }},
        MissingCase{"MutantButton.EntityStats", [](ZombieSelectorDto& d) { d.MutantButton.EntityStats.reset(); }},
        MissingCase{"MeleeButton.IconSprites", [](ZombieSelectorDto& d) { d.MeleeButton.IconSprites.clear(); }},
        // The saved range level is 2.
        MissingCase{"RangeButton.IconSprites", [](ZombieSelectorDto& d) { d.RangeButton.IconSprites.resize(1); }}));

TEST_F(ZombieSelectorTest, AfterTheSelectorIsGoneButtonsAndStoreNoLongerReachIt) {
    Start();
    const std::size_t storeHandlers = store->OnChanged().HandlerCount();
    selector.reset();
    // Exactly one handler goes: the selector's own.
    EXPECT_EQ(store->OnChanged().HandlerCount(), storeHandlers - 1);
    dto.RangeButton.Button->Click();
    store->AddUpgrade(EZombieType::Range, 2);
    // The single sound and type are those of start-up. Neither the click nor the upgrade adds to
    // them, and the icon keeps the sprite it had before the selector was destroyed.
    EXPECT_EQ(sound.selections, 1);
    EXPECT_EQ(spawner.types.size(), 1u);
    EXPECT_EQ(dto.RangeButton.Icon->sprite, "range1");
}

} // namespace

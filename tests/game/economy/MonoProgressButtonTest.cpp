/*
 * Drives one melee upgrade button through its first frame, purchases, the maximum level, stored
 * saves and bad designer data. A purchase takes the price from the store, adds a progress point
 * and saves both; the one after the third point raises the level and empties the points. The price
 * is 100 × 1.5 to the power of progress + 3 × (level − 1), cut to a whole number. Saves written
 * before StartButton act as an earlier session, because the button reads them while it starts.
 */
#include "EconomyFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class MonoProgressButtonTest : public EconomyFixture {
protected:
    std::string Price(int value) const { return "<sprite name=coinChapter> " + std::to_string(value); }

    // The "next" label is the level plus one and the sprite name carries the level itself, so
    // level 2 shows "2", "3" and "icon2".
    void ExpectLevelShown(int level) const {
        EXPECT_EQ(levelText->text, "等级 " + std::to_string(level));
        EXPECT_EQ(currentLevel->text, std::to_string(level));
        EXPECT_EQ(nextLevel->text, std::to_string(level + 1));
        EXPECT_EQ(icon->sprite, "icon" + std::to_string(level));
        EXPECT_TRUE(levelGroup->ActiveSelf());
        EXPECT_FALSE(maxMarker->ActiveSelf());
    }

    // At the maximum the whole level group is hidden, so its labels are not checked; the icon
    // stays visible and must show the last level reached.
    void ExpectMaximumLook(int level) const {
        EXPECT_FALSE(levelGroup->ActiveSelf());
        EXPECT_TRUE(maxMarker->ActiveSelf());
        EXPECT_FALSE(buy->interactable);
        EXPECT_EQ(icon->sprite, "icon" + std::to_string(level));
    }
};

TEST_F(MonoProgressButtonTest, FreshStoreShowsLevelOneWithGreyPointsAndTheStartPrice) {
    LoadScene(5);
    StartButton(1000);
    ExpectLevelShown(1);
    EXPECT_EQ(GreenPoints(), 0);
    EXPECT_EQ(price->text, Price(100));
    EXPECT_TRUE(buy->interactable);
    // The first frame writes the progress and the level back.
    EXPECT_TRUE(Saves().HasKey("Progress Melee"));
    EXPECT_EQ(SavedProgress(EZombieType::Melee), 0);
    // The whole map is written, with the types that have no button in this scene at level 1.
    EXPECT_EQ(Saves().GetIntMap("Upgrades"), (Engine::SaveIntMap{{"Melee", 1}, {"Range", 1}, {"Mutant", 1}}));
    const auto& events = fixture.platform.Analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Upgrade Melee at SceneLevel1 to : ");
}

TEST_F(MonoProgressButtonTest, FourClicksRaiseTheLevelAndResetTheProgress) {
    LoadScene(5);
    StartButton(1000);
    // The balances follow from the prices: 1000 − 100 = 900, − 150 = 750, − 225 = 525, − 337 =
    // 188. The fourth click turns three points into level 2 with none, and the price stays at 337
    // because the exponent is 3 both before (3 + 0) and after (0 + 3).
    const struct {
        int balance;
        int green;
        int savedProgress;
        int shownPrice;
    } afterClick[] = {{900, 1, 1, 150}, {750, 2, 2, 225}, {525, 3, 3, 337}, {188, 0, 0, 337}};
    for (const auto& step : afterClick) {
        ASSERT_TRUE(buy->Click());
        EXPECT_EQ(store->Money(), step.balance);
        // The fallback of -1 matches none of the balances, so a missing key fails here.
        EXPECT_EQ(Saves().GetInt("Money", -1), step.balance);
        EXPECT_EQ(GreenPoints(), step.green);
        EXPECT_EQ(SavedProgress(EZombieType::Melee), step.savedProgress);
        EXPECT_EQ(price->text, Price(step.shownPrice)) << step.balance;
    }
    EXPECT_EQ(progressButton->Level(), 2);
    EXPECT_EQ(progressButton->Progress(), 0);
    ExpectLevelShown(2);
    EXPECT_EQ(SavedUpgrade(EZombieType::Melee), 2);
    EXPECT_EQ(store->ZombieUpgrades().at(EZombieType::Melee), 2);
    EXPECT_EQ(sound.selections, 4);
    // One re-check for each purchase; the button's first frame asks for none.
    EXPECT_EQ(menu->validations, 4);
    // 188 no longer covers 337.
    EXPECT_FALSE(buy->interactable);
}

TEST_F(MonoProgressButtonTest, BalanceEqualToThePriceBuysAndOneBelowDoesNot) {
    // The start price is 100, so 100 coins buy one point and leave 0, while 99 buy nothing and
    // play no sound.
    const struct {
        int startMoney;
        int balanceAfter;
        int progressAfter;
        int selections;
    } cases[] = {{100, 0, 1, 1}, {99, 99, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMoney);
        // The save store outlives the scene. Without these deletions the second case would start
        // from the balance and the progress point left by the first. The sound counter belongs to
        // the fixture and needs a reset too, whereas the menu is built anew and starts at zero.
        fixture.platform.Saves().DeleteKey("Money");
        fixture.platform.Saves().DeleteKey("Progress Melee");
        sound.selections = 0;
        LoadScene(5, "Economy" + std::to_string(c.startMoney));
        StartButton(c.startMoney);
        EXPECT_EQ(buy->interactable, c.startMoney >= 100);
        // Called directly and not through the widget, so that Buy itself has to refuse when the
        // button is already disabled.
        progressButton->Buy();
        EXPECT_EQ(store->Money(), c.balanceAfter);
        EXPECT_EQ(progressButton->Progress(), c.progressAfter);
        EXPECT_EQ(sound.selections, c.selections);
        EXPECT_EQ(menu->validations, c.selections);
        // Disabled in both cases: 0 coins do not cover the next price of 150, nor 99 the price of
        // 100.
        EXPECT_FALSE(buy->interactable);
    }
}

// The start level already equals the maximum, so 1000 coins against a price of 100 must not buy.
// The analytics event is still sent once, with level 1 as its value.
TEST_F(MonoProgressButtonTest, MaxLevelOneIsTheMaximumFromTheFirstFrame) {
    LoadScene(1);
    StartButton(1000);
    ExpectMaximumLook(1);
    EXPECT_EQ(price->text, Price(100));
    EXPECT_FALSE(progressButton->ValidateMoney());
    progressButton->Buy();
    EXPECT_EQ(store->Money(), 1000);
    EXPECT_EQ(sound.selections, 0);
    const auto& events = fixture.platform.Analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (Engine::AnalyticsParameters{{"value", 1}}));
}

TEST_F(MonoProgressButtonTest, ReachingTheMaximumThroughPurchasesShowsItAtOnceAndStaysDisabled) {
    LoadScene(2);
    StartButton(5000);
    for (int i = 0; i < 4; ++i) {
        progressButton->Buy();
    }
    EXPECT_EQ(progressButton->Level(), 2);
    ExpectMaximumLook(2);
    EXPECT_EQ(price->text, Price(337));
    EXPECT_EQ(SavedUpgrade(EZombieType::Melee), 2);
    const int balance = store->Money();
    // Four purchases cost 100 + 150 + 225 + 337 = 812. The 4188 left would cover 337 many times
    // over, so the refusals below come from the maximum and not from a lack of money.
    EXPECT_EQ(balance, 5000 - 812);
    progressButton->Buy();
    EXPECT_FALSE(buy->Click());
    EXPECT_EQ(store->Money(), balance);
    EXPECT_EQ(progressButton->ValidateMoney(), false);
    EXPECT_FALSE(buy->interactable);
}

// A stored 5 gives one level and no points; the excess is dropped, not carried over. The Range
// value belongs to another type and must not influence the melee button.
TEST_F(MonoProgressButtonTest, StoredProgressAboveThreeBecomesOneLevelMore) {
    Saves().SetInt("Progress Melee", 5);
    Saves().SetInt("Progress Range", 2);
    LoadScene(5);
    StartButton(1000);
    EXPECT_EQ(progressButton->Level(), 2);
    EXPECT_EQ(progressButton->Progress(), 0);
    EXPECT_EQ(SavedProgress(EZombieType::Melee), 0);
    EXPECT_EQ(SavedUpgrade(EZombieType::Melee), 2);
    EXPECT_EQ(GreenPoints(), 0);
    ExpectLevelShown(2);
    EXPECT_EQ(price->text, Price(337));
}

TEST_F(MonoProgressButtonTest, StoredLevelAndProgressAreShownAsTheyWere) {
    Saves().SetIntMap("Upgrades", {{"Melee", 3}, {"Range", 1}, {"Mutant", 1}});
    Saves().SetInt("Progress Melee", 2);
    LoadScene(5);
    StartButton(1000);
    ExpectLevelShown(3);
    EXPECT_EQ(GreenPoints(), 2);
    // Exponent 2 + 3 × 2 = 8: 100 × 1.5^8 = 2562.89.
    EXPECT_EQ(price->text, Price(2562));
    // The 1000 coins do not cover 2562.
    EXPECT_FALSE(buy->interactable);
}

// The clamped level is also written back, so the save holds 4 afterwards instead of 9.
TEST_F(MonoProgressButtonTest, StoredLevelAboveTheMaximumIsClampedToIt) {
    Saves().SetIntMap("Upgrades", {{"Melee", 9}, {"Range", 1}, {"Mutant", 1}});
    LoadScene(4);
    StartButton(1000);
    EXPECT_EQ(progressButton->Level(), 4);
    ExpectMaximumLook(4);
    EXPECT_EQ(SavedUpgrade(EZombieType::Melee), 4);
}

TEST_F(MonoProgressButtonTest, WithoutAMenuTheButtonStillRefreshesItself) {
    LoadScene(5);
    MakeStore(100);
    // StartButton is not used because it would set the menu. The purchase takes the last 100
    // coins, so the button has to notice by itself that it can no longer be bought.
    progressButton->Construct(*store, sound, Saves());
    fixture.Frames(1);
    EXPECT_EQ(progressButton->MenuController(), nullptr);
    progressButton->Buy();
    EXPECT_EQ(price->text, Price(150));
    EXPECT_FALSE(buy->interactable);
}

// Construct checks the designer fields and names the bad one. The sprite cases cover both too few
// sprites for maxLevel (five for 6) and none; the progress cases cover a missing point and an
// empty handle, the latter named with its index.
TEST_F(MonoProgressButtonTest, BadDesignerDataIsRefusedNamingTheField) {
    LoadScene(5);
    MakeStore();
    const struct {
        const char* field;
        void (*spoil)(MonoProgressButton&);
    } cases[] = {
        {"maxLevel", [](MonoProgressButton& b) { b.maxLevel = 0; }},
        {"iconSprites", [](MonoProgressButton& b) { b.maxLevel = 6; }},
        {"iconSprites", [](MonoProgressButton& b) { b.iconSprites.clear(); }},
        {"progress", [](MonoProgressButton& b) { b.progress.pop_back(); }},
        {"progress[1]", [](MonoProgressButton& b) { b.progress[1].Reset(); }},
        {"priceText", [](MonoProgressButton& b) { b.priceText.Reset(); }},
        {"maxText", [](MonoProgressButton& b) { b.maxText.Reset(); }},
        {"button", [](MonoProgressButton& b) { b.button.Reset(); }},
    };
    for (const auto& c : cases) {
        // Each case spoils a copy, so the button in the scene stays whole for the next case.
        MonoProgressButton spoilt = *progressButton;
        c.spoil(spoilt);
        try {
            spoilt.Construct(*store, sound, Saves());
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("MonoProgressButton.") + c.field), std::string::npos)
                << error.what();
        }
    }
    // A type outside the enum is reported as std::out_of_range, not as the std::invalid_argument
    // of the cases above.
    MonoProgressButton outside = *progressButton;
    outside.zombieType = static_cast<EZombieType>(7);
    EXPECT_THROW(outside.Construct(*store, sound, Saves()), std::out_of_range);
}

} // namespace

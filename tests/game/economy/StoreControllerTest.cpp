/*
 * Exercises StoreController on a loaded scene: the balance, the level of each zombie type, the
 * prices derived from it, and what reaches the save store, the coin text and analytics. Balance
 * and levels are read at construction, so a test that needs earlier data writes it to Saves()
 * before calling MakeStore. The expected prices follow start price * multiplier ^ (3 * (level - 1)
 * + progress), cut to an integer and capped at the largest int32. AddUpgrade changes the level
 * first, then notifies OnChanged listeners, and saves last.
 */
#include "EconomyFixture.h"

#include "engine/platform/RecordingLogSink.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class StoreControllerTest : public EconomyFixture {
protected:
    // Loads the scene but makes no store, which leaves each test free to fill Saves() first.
    void SetUp() override { LoadScene(); }

    std::vector<std::int32_t> PricesOfLevel(EZombieType type) const {
        std::vector<std::int32_t> prices;
        // Progress 0 to 2 are the steps within a level; progress 3 already gives the first price
        // of the next level.
        for (int progress = 0; progress < 4; ++progress) {
            prices.push_back(store->GetPrice(type, progress));
        }
        return prices;
    }
};

TEST_F(StoreControllerTest, FirstRunStartsWithStartMoneySavedAndEveryTypeAtLevelOne) {
    MakeStore(250);
    EXPECT_EQ(store->Money(), 250);
    EXPECT_EQ(coinText->text, "250");
    // Negative balances are clamped to 0, so the fallback of -1 can only mean that the key is
    // missing.
    EXPECT_EQ(Saves().GetInt("Money", -1), 250);
    EXPECT_EQ(store->ZombieUpgrades(),
              (UpgradeLevels{{EZombieType::Melee, 1}, {EZombieType::Range, 1}, {EZombieType::Mutant, 1}}));
    // Unlike the start money, default levels are not written at construction.
    EXPECT_FALSE(Saves().HasKey("Upgrades"));
}

TEST_F(StoreControllerTest, SavedBalanceAndLevelsWinOverTheShopDefaults) {
    Saves().SetInt("Money", 42);
    Saves().SetIntMap("Upgrades", {{"Melee", 3}, {"Range", 2}, {"Mutant", 4}});
    MakeStore(250);
    EXPECT_EQ(store->Money(), 42);
    EXPECT_EQ(coinText->text, "42");
    EXPECT_EQ(store->ZombieUpgrades(),
              (UpgradeLevels{{EZombieType::Melee, 3}, {EZombieType::Range, 2}, {EZombieType::Mutant, 4}}));
}

TEST_F(StoreControllerTest, StoredMapLackingATypeReadsThatTypeAtLevelOne) {
    Saves().SetIntMap("Upgrades", {{"Melee", 3}, {"Mutant", 2}});
    MakeStore();
    EXPECT_EQ(store->ZombieUpgrades().at(EZombieType::Range), 1);
    // At level 1 and progress 0 the exponent is 0, so the price is the start price itself.
    EXPECT_EQ(store->GetPrice(EZombieType::Range, 0), 100);
    EXPECT_EQ(store->ZombieUpgrades().at(EZombieType::Melee), 3);
}

// The clamped value, not the assigned one, goes to all three places: -5 gives a balance of 0, the
// text "0" and a saved 0.
TEST_F(StoreControllerTest, MoneyIsClampedShownAndSaved) {
    MakeStore();
    const struct {
        std::int32_t assigned;
        std::int32_t kept;
        const char* shown;
    } cases[] = {{-5, 0, "0"},
                 {0, 0, "0"},
                 {999999, 999999, "999999"},
                 {12500, 12500, "12500"},
                 {std::numeric_limits<std::int32_t>::min(), 0, "0"}};
    for (const auto& c : cases) {
        store->SetMoney(c.assigned);
        EXPECT_EQ(store->Money(), c.kept) << c.assigned;
        EXPECT_EQ(coinText->text, c.shown) << c.assigned;
        EXPECT_EQ(Saves().GetInt("Money", -1), c.kept) << c.assigned;
    }
}

// The limits have to hold without the sum ever overflowing, since signed overflow is undefined in
// C++: Highest - 1 plus 10 does not fit in int32 and must give Highest. At the other end, 100 plus
// -101 would be -1 and is kept as 0.
TEST_F(StoreControllerTest, AddedMoneyStopsAtZeroAndAtTheLargestIntegerInsteadOfWrapping) {
    constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t balance;
        std::int32_t added;
        std::int32_t kept;
    } cases[] = {
        {100, 25, 125},
        {100, -25, 75},
        {100, -100, 0},
        {100, -101, 0},
        {Highest - 1, 10, Highest},
        {Highest, Highest, Highest},
        {Highest, -Highest, 0},
        {0, 0, 0},
    };
    MakeStore();
    for (const auto& c : cases) {
        store->SetMoney(c.balance);
        store->AddMoney(c.added);
        EXPECT_EQ(store->Money(), c.kept) << c.balance << " + " << c.added;
        EXPECT_EQ(Saves().GetInt("Money", -1), c.kept) << c.balance << " + " << c.added;
        EXPECT_EQ(coinText->text, std::to_string(c.kept));
    }
}

TEST_F(StoreControllerTest, LevelsOutsideTheirRangeAreBroughtInWithOneWarningAndSaved) {
    Engine::RecordingLogSink* lines = nullptr;
    // The lambda runs at once and notes the raw pointer before ownership of the sink passes to the
    // log, so lines is valid only while log lives.
    Engine::Log log([&lines] {
        auto sink = std::make_unique<Engine::RecordingLogSink>();
        lines = sink.get();
        return sink;
    }());
    // Melee 0 is below the minimum of 1 and Range 9 is above the limit of 3 given below. Mutant
    // gets no limit there, so its 2 stays.
    Saves().SetIntMap("Upgrades", {{"Melee", 0}, {"Range", 9}, {"Mutant", 2}});
    MakeStore();
    store->LimitLevels({{EZombieType::Melee, 3}, {EZombieType::Range, 3}}, log);
    const UpgradeLevels expected{{EZombieType::Melee, 1}, {EZombieType::Range, 3}, {EZombieType::Mutant, 2}};
    EXPECT_EQ(store->ZombieUpgrades(), expected);
    EXPECT_EQ(Saves().GetIntMap("Upgrades"), (Engine::SaveIntMap{{"Melee", 1}, {"Range", 3}, {"Mutant", 2}}));
    // Both corrections share one warning. ASSERT ends the test on a wrong count, because indexing
    // an empty list below would be undefined.
    ASSERT_EQ(lines->Lines().size(), 1u);
    EXPECT_EQ(lines->Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(lines->Lines()[0].text.find("Melee 0 -> 1, Range 9 -> 3"), std::string::npos) << lines->Lines()[0].text;

    // In range already (a type without a limit only needs level 1): no warning.
    store->LimitLevels({{EZombieType::Melee, 1}, {EZombieType::Range, 3}}, log);
    EXPECT_EQ(store->ZombieUpgrades(), expected);
    // Still the line from the first call: levels equal to their limits, Melee 1 and Range 3, count
    // as in range.
    EXPECT_EQ(lines->Lines().size(), 1u);
}

TEST_F(StoreControllerTest, NegativeSavedBalanceIsClampedAtConstruction) {
    Saves().SetInt("Money", -30);
    MakeStore();
    EXPECT_EQ(store->Money(), 0);
    // The correction is also written back, so the next run reads 0 instead of -30.
    EXPECT_EQ(Saves().GetInt("Money", -1), 0);
}

TEST_F(StoreControllerTest, PricesOfTheFirstTwoLevelsTruncateInSinglePrecision) {
    MakeStore(0, 100, 1.5f);
    // Prices are cut, not rounded: 100 * 1.5^3 is 337.5 and gives 337.
    EXPECT_EQ(PricesOfLevel(EZombieType::Mutant), (std::vector<std::int32_t>{100, 150, 225, 337}));
    store->AddUpgrade(EZombieType::Mutant, 2);
    // Level 2 continues from the uncut value: 100 * 1.5^4 is 506.25 and gives 506, whereas 337 *
    // 1.5 would give 505.
    EXPECT_EQ(PricesOfLevel(EZombieType::Mutant), (std::vector<std::int32_t>{337, 506, 759, 1139}));
    // The other types keep their own level.
    EXPECT_EQ(store->GetPrice(EZombieType::Melee, 0), 100);
}

// Progress 3 of level n and progress 0 of level n + 1 share the exponent 3 * n. For level 1 both
// are 70 * 1.3^3 = 153.79, cut to 153.
TEST_F(StoreControllerTest, LastStepOfALevelCostsTheSameAsTheFirstOfTheNext) {
    MakeStore(0, 70, 1.3f);
    for (int level = 1; level < 6; ++level) {
        // AddUpgrade takes the new level itself, not an amount to add to the current one.
        store->AddUpgrade(EZombieType::Range, level);
        const std::int32_t last = store->GetPrice(EZombieType::Range, 3);
        store->AddUpgrade(EZombieType::Range, level + 1);
        EXPECT_EQ(store->GetPrice(EZombieType::Range, 0), last) << level;
    }
}

TEST_F(StoreControllerTest, MultiplierShapesThePriceCurve) {
    const struct {
        float multiplier;
        std::vector<std::int32_t> prices;
    } cases[] = {{1.0f, {100, 100, 100, 100}}, {0.5f, {100, 50, 25, 12}}, {2.0f, {100, 200, 400, 800}}};
    for (const auto& c : cases) {
        // No upgrade is made or saved in this test, so every new store starts at level 1. A
        // multiplier below 1 is valid and lowers the price: 100 * 0.5^3 is 12.5, cut to 12.
        MakeStore(0, 100, c.multiplier);
        EXPECT_EQ(PricesOfLevel(EZombieType::Melee), c.prices) << c.multiplier;
    }
}

TEST_F(StoreControllerTest, PriceBeyondTheIntegerRangeIsTheLargestInteger) {
    MakeStore(0, 1000000, 10.0f);
    // 1000000 * 10^3 still fits in int32; one more step gives 10000000000, past the maximum of
    // 2147483647.
    EXPECT_EQ(store->GetPrice(EZombieType::Melee, 3), 1000000000);
    EXPECT_EQ(store->GetPrice(EZombieType::Melee, 4), std::numeric_limits<std::int32_t>::max());
    // Level 100 means an exponent of 297, far beyond what a float can hold. Converting such a
    // value to an integer is undefined, so the cap must be applied before the conversion.
    store->AddUpgrade(EZombieType::Melee, 100);
    EXPECT_EQ(store->GetPrice(EZombieType::Melee, 0), std::numeric_limits<std::int32_t>::max());
}

TEST_F(StoreControllerTest, AddUpgradeReportsRaisesAndSavesEvenWhenUnchanged) {
    MakeStore();
    sceneService.levelToUi = 7;
    int changes = 0;
    store->OnChanged().Add([&changes] { ++changes; });
    // Range is already at level 1, yet this call still sends an event, notifies listeners and
    // saves.
    store->AddUpgrade(EZombieType::Range, 1);
    store->AddUpgrade(EZombieType::Mutant, 3);

    const auto& events = fixture.platform.Analytics().Events();
    ASSERT_EQ(events.size(), 2u);
    // The scene level is part of the event name, while the new upgrade level travels in the
    // "value" parameter.
    EXPECT_EQ(events[0].name, "Upgrade Range at SceneLevel7 to : ");
    EXPECT_EQ(events[0].parameters, (Engine::AnalyticsParameters{{"value", 1}}));
    EXPECT_EQ(events[1].name, "Upgrade Mutant at SceneLevel7 to : ");
    EXPECT_EQ(events[1].parameters, (Engine::AnalyticsParameters{{"value", 3}}));
    EXPECT_EQ(changes, 2);
    // The map is saved whole, so Melee is stored too although it was not upgraded.
    EXPECT_EQ(Saves().GetIntMap("Upgrades"), (Engine::SaveIntMap{{"Melee", 1}, {"Range", 1}, {"Mutant", 3}}));
    EXPECT_EQ(store->ZombieUpgrades().at(EZombieType::Mutant), 3);
}

TEST_F(StoreControllerTest, OnChangedSeesTheNewLevelBeforeItIsSaved) {
    MakeStore();
    int seen = 0;
    // Starts as true, and seen as 0, so the checks also fail if the listener is not called.
    bool savedYet = true;
    store->OnChanged().Add([&] {
        seen = store->ZombieUpgrades().at(EZombieType::Melee);
        // No upgrades were saved before, so the presence of the key tells whether AddUpgrade has
        // already saved. A listener that reads the save store here would get the old levels.
        savedYet = Saves().HasKey("Upgrades");
    });
    store->AddUpgrade(EZombieType::Melee, 4);
    EXPECT_EQ(seen, 4);
    EXPECT_FALSE(savedYet);
}

TEST_F(StoreControllerTest, BadShopDataIsRefusedNamingTheField) {
    // Infinity is greater than 0 and NaN compares false with every number, so a check for
    // Multiplier <= 0 alone would accept both.
    const struct {
        ShopDto dto;
        std::string field;
    } cases[] = {{Shop(0, -1, 1.5f), "ShopDto.StartPrice"},
                 {Shop(0, 100, 0.0f), "ShopDto.Multiplier"},
                 {Shop(0, 100, -2.0f), "ShopDto.Multiplier"},
                 {Shop(0, 100, std::numeric_limits<float>::infinity()), "ShopDto.Multiplier"},
                 {Shop(0, 100, std::numeric_limits<float>::quiet_NaN()), "ShopDto.Multiplier"},
                 {[this] {
                      ShopDto dto = Shop();
                      // Everything else in this row is a usable shop, so the cleared text
                      // reference is what causes the refusal.
                      dto.CoinText.Reset();
                      return dto;
                  }(),
                  "ShopDto.CoinText"}};
    for (const auto& c : cases) {
        try {
            StoreController refused(c.dto, sceneService, Saves(), fixture.platform.Analytics());
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted bad " << c.field;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    // The data is checked before the first write; otherwise a refused shop would leave its start
    // money in the save.
    EXPECT_FALSE(Saves().HasKey("Money"));
}

TEST_F(StoreControllerTest, TypeOutsideTheEnumerationIsRefusedNamingTheParameter) {
    MakeStore();
    const auto bad = static_cast<EZombieType>(3);
    EXPECT_THROW(
        {
            try {
                store->GetPrice(bad, 0);
            } catch (const std::out_of_range& error) {
                EXPECT_NE(std::string(error.what()).find("zombieType"), std::string::npos);
                // The inner catch inspects the message, and the rethrow lets EXPECT_THROW check
                // the type.
                throw;
            }
        },
        std::out_of_range);
    EXPECT_THROW(store->AddUpgrade(bad, 2), std::out_of_range);
    // The refusal comes before any effect: no event is sent, and the map does not gain a fourth
    // entry.
    EXPECT_TRUE(fixture.platform.Analytics().Events().empty());
    EXPECT_EQ(store->ZombieUpgrades().size(), 3u);
}

} // namespace

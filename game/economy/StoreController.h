#pragma once

#include "engine/core/Event.h"
#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/ShopDto.h"
#include "game/level/ISceneService.h"
#include "game/shared/EZombieType.h"

#include <cstdint>
#include <string_view>

// The player's purse and upgrade ledger: the coin balance and every zombie type's upgrade level,
// both kept in the save store, and the price of each upgrade step.
class StoreController {
public:
    // {0} is the zombie type's name, {1} the level number the player sees.
    static constexpr std::string_view UpgradeEventFormat = "Upgrade {0} at SceneLevel{1} to : ";

    // Loads the levels and the balance; the balance is shown and saved at once. Throws
    // std::invalid_argument naming the field for a negative start price, a multiplier that is
    // not a positive finite number, or a missing coin label.
    StoreController(const ShopDto& shopDto, ISceneService& sceneService, Engine::SaveStore& saveStore,
                    Engine::AnalyticsReporter& analytics);
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

    // Brings every loaded level the game cannot show (below 1, or above the type's entry in
    // `maxLevels`: a save edited by hand, or a designer who lowered a maximum) to the nearest it
    // can, saves the levels so and says so in one warning. Types missing from `maxLevels` are
    // only kept at 1 or more.
    void LimitLevels(const UpgradeLevels& maxLevels, Engine::Log& log);

    // Raised after every level write.
    Engine::Event& OnChanged() { return _onChanged; }

    std::int32_t Money() const { return _money; }
    // Negative values become 0; the balance is shown and saved.
    void SetMoney(std::int32_t value);
    // Adds to the balance (a negative amount takes away), ending at 0 at the least and at the
    // largest 32-bit value at the most: a payout never wraps a large balance round to nothing.
    void AddMoney(std::int32_t amount);

    // The price of the step bought at `progress` of the type's current level: the start price
    // times the multiplier to the power progress + 3 × (level − 1), in single precision,
    // truncated; a price beyond the 32-bit range is the largest 32-bit value.
    // Throws std::out_of_range naming "zombieType" for a value outside the named types.
    std::int32_t GetPrice(EZombieType zombieType, int progress) const;

    // Records, reports and saves the type's level, also when it is the stored one already.
    // Throws std::out_of_range naming "zombieType" for a value outside the named types.
    void AddUpgrade(EZombieType zombieType, std::int32_t level);
    void Save();

    const UpgradeLevels& ZombieUpgrades() const { return _zombieUpgrades; }

private:
    Engine::Event _onChanged;
    std::int32_t _money = 0;
    Engine::Handle<Engine::Label> _coinText;
    std::int32_t _startPrice = 0;
    float _stepMultiplier = 1.0f;
    ISceneService& _sceneService;
    Engine::SaveStore& _saveStore;
    Engine::AnalyticsReporter& _analytics;
    UpgradeLevels _zombieUpgrades;
};

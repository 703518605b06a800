/*
 * Holds the balance and upgrade levels in memory and writes each change through to the save store.
 * The constructor loads both, and LimitLevels can then correct levels that are out of range.
 * Balance changes all pass through SetMoney, which clamps, shows and saves in one place. Prices
 * are not stored but computed from the current level whenever GetPrice is called.
 */
#include "game/economy/StoreController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// An enum variable can hold a number that matches no enumerator, so the value is compared with the
// named entries before it is used as a map key.
void CheckNamed(EZombieType zombieType) {
    for (const auto& entry : EnumNames(zombieType)) {
        if (entry.value == zombieType) {
            return;
        }
    }
    throw std::out_of_range("zombieType: " + std::to_string(static_cast<int>(zombieType)) + " is not an EZombieType");
}

void CheckShop(const ShopDto& shopDto) {
    if (shopDto.StartPrice < 0) {
        throw std::invalid_argument("ShopDto.StartPrice: must be 0 or more, got " + std::to_string(shopDto.StartPrice));
    }
    if (!std::isfinite(shopDto.Multiplier) || shopDto.Multiplier <= 0.0f) {
        throw std::invalid_argument("ShopDto.Multiplier: must be a positive finite number, got " +
                                    std::to_string(shopDto.Multiplier));
    }
    if (!shopDto.CoinText) {
        throw std::invalid_argument("ShopDto.CoinText: no label is set");
    }
}

} // namespace

StoreController::StoreController(const ShopDto& shopDto, ISceneService& sceneService, Engine::SaveStore& saveStore,
                                 Engine::AnalyticsReporter& analytics)
    : _coinText(shopDto.CoinText), _sceneService(sceneService), _saveStore(saveStore), _analytics(analytics) {
    // Runs before anything is loaded or saved, so a faulty shop setup leaves the store untouched.
    CheckShop(shopDto);
    // A stored map lacking a type (edited outside the game) reads that type at level 1.
    _zombieUpgrades = LoadSaved(_saveStore, SaveKeys::Upgrades());
    SetMoney(LoadSaved(_saveStore, SaveKeys::Money(shopDto.StartMoney)));
    _startPrice = shopDto.StartPrice;
    _stepMultiplier = shopDto.Multiplier;
}

void StoreController::LimitLevels(const UpgradeLevels& maxLevels, Engine::Log& log) {
    std::string changes;
    for (auto& [type, level] : _zombieUpgrades) {
        const auto limit = maxLevels.find(type);
        // A type without a maximum uses its own level as the upper bound, so only the lower bound
        // can change it. A level of 7 with a maximum of 5 becomes 5, and a level of 0 becomes 1.
        const std::int32_t highest = limit != maxLevels.end() ? std::max(limit->second, 1) : level;
        const std::int32_t limited = std::clamp(level, std::int32_t{1}, std::max(highest, std::int32_t{1}));
        if (limited != level) {
            changes += std::string(changes.empty() ? "" : ", ") + std::string(ZombieTypeName(type)) + " " +
                       std::to_string(level) + " -> " + std::to_string(limited);
            level = limited;
        }
    }
    if (changes.empty()) {
        return;
    }
    log.Warning("Save key \"" + SaveKeys::Upgrades().name + "\": levels the game cannot show brought into range (" +
                changes + ")");
    Save();
}

// An empty label handle skips only the display; the balance is still kept and saved. The 0 in the
// key is a load default and plays no part in saving.
void StoreController::SetMoney(std::int32_t value) {
    _money = value >= 0 ? value : 0;
    if (Engine::Label* label = _coinText.Get()) {
        label->text = std::to_string(_money);
    }
    ::Save(_saveStore, SaveKeys::Money(0), _money);
}

void StoreController::AddMoney(std::int32_t amount) {
    // Added in 64 bits so the sum cannot overflow: 2147483000 plus 1000 is capped at 2147483647.
    // As the balance is never negative, the lowest possible sum still fits 32 bits, and SetMoney
    // raises it to 0.
    const std::int64_t sum = static_cast<std::int64_t>(_money) + amount;
    SetMoney(static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
}

std::int32_t StoreController::GetPrice(EZombieType zombieType, int progress) const {
    CheckNamed(zombieType);
    const std::int32_t level = _zombieUpgrades.at(zombieType);
    // Each level spans three steps. Level 2 at progress 1 gives 1 + 6 - 3 = 4, so a start price of
    // 100 and a multiplier of 1.5 cost 506.
    const long long exponent = static_cast<long long>(progress) + 3LL * level - 3LL;
    const float factor = std::pow(_stepMultiplier, static_cast<float>(exponent));
    const float price = factor * static_cast<float>(_startPrice);
    // 2^31 is exact in single precision; anything from there up (or not a number) is out of range.
    constexpr float Limit = 2147483648.0f;
    // The negated test also catches NaN, which fails every comparison and must not reach the
    // integer cast.
    if (!(price < Limit)) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(price);
}

void StoreController::AddUpgrade(EZombieType zombieType, std::int32_t level) {
    CheckNamed(zombieType);
    std::string name(UpgradeEventFormat);
    name.replace(name.find("{0}"), 3, ZombieTypeName(zombieType));
    name.replace(name.find("{1}"), 3, std::to_string(_sceneService.LevelToUi()));
    _analytics.Report(std::move(name), {{"value", static_cast<int>(level)}});
    // Written before the event is raised, so listeners that ask for levels or prices see the new
    // one.
    _zombieUpgrades[zombieType] = level;
    _onChanged.Raise();
    Save();
}

void StoreController::Save() { ::Save(_saveStore, SaveKeys::Upgrades(), _zombieUpgrades); }

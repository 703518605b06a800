#pragma once

#include "apps/session/LevelRecord.h"
#include "apps/session/SceneCensus.h"
#include "apps/session/SessionControls.h"
#include "engine/math/Vector2.h"
#include "game/shared/EZombieType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

class GameSession;

// A simple player, through the same input as a person: in the main menu it buys every upgrade it
// can afford and presses Play (after a win it restarts the next level to reach the menu when it can
// afford something); it follows the tutorial; it draws its whole energy in rows of zombies just
// before the soldiers, shared among its zombie types, again whenever the wave is gone; at the
// result it presses Continue.
class Autoplay {
public:
    // Game seconds a level may take before the player counts as stuck.
    static constexpr float LevelLimitSeconds = 300.0f;
    // Seconds between two looks at the battlefield.
    static constexpr float ThinkSeconds = 0.25f;

    // A wave is drawn in rows across the field, the first row this far before the nearest soldier.
    static constexpr float DefaultLineAhead = 3.5f;

    // Draws the given zombie types in turn (every type when empty), its first row `lineAhead`
    // before the soldiers' front.
    explicit Autoplay(GameSession& session, std::vector<EZombieType> types = {}, float lineAhead = DefaultLineAhead);

    // Plays from wherever the session is (the splash screen, the menu, a level under way) to the
    // next result, then presses Continue. Throws std::runtime_error naming the level when the
    // game scene never shows, or no result comes within LevelLimitSeconds.
    LevelRecord PlayLevel();

    SceneCensus Census() const;
    static nlohmann::json Summary(const std::vector<LevelRecord>& records, const SceneCensus& census);

private:
    void WaitForGameScene();
    void ContinueAfterResult();
    Engine::Vector2 ButtonCentre(const char* name) const;
    void BuyUpgrades();
    void VisitShopIfWorthIt();
    bool CanAffordAnUpgrade() const;
    void Fight();
    bool FollowTutorial();
    bool CanDraw() const;
    bool DrawWave();
    void DrawLine(int count);
    std::optional<float> FrontOfSoldiers() const;
    void WaitForWaveEnd();
    bool Shown(const char* name) const;
    bool Interactable(const char* name) const;

    GameSession* _session;
    SessionControls _controls;
    std::vector<EZombieType> _types;
    float _lineAhead;
};

#include "apps/session/Autoplay.h"

#include "apps/session/GameSession.h"
#include "apps/session/SceneServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/FightManager.h"
#include "game/combat/MonoSoldier.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/spawning/EntitySpawner.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoTutorialManager.h"
#include "game/spawning/MonoTutorialSelectPart.h"

#include <stdexcept>
#include <string>

namespace {

constexpr float SceneLimitSeconds = 30.0f;
// The line drawn in front of a soldier: this far toward the zombies' side, this wide, this long.
constexpr float LineAhead = 5.0f;
constexpr float LineHalfWidth = 1.5f;
constexpr float LineSeconds = 0.6f;
constexpr int UpgradeClicksLimit = 50;

const char* SelectButton(EZombieType type) {
    switch (type) {
    case EZombieType::Melee: return "MeleeButton";
    case EZombieType::Range: return "RangeButton";
    case EZombieType::Mutant: return "MutantButton";
    }
    throw std::out_of_range("no button selects zombie type " + std::to_string(static_cast<int>(type)));
}

// A service the game scene always has; std::runtime_error when it is missing.
template <class Concrete, class Exposed = Concrete>
Concrete& Require(Engine::Scene& scene) {
    Concrete* service = FindSceneService<Concrete, Exposed>(scene);
    if (service == nullptr) {
        throw std::runtime_error("scene \"" + scene.Name() + "\" has no " + Engine::ReadableTypeName<Concrete>());
    }
    return *service;
}

// A component the game scene always has; std::runtime_error when it is missing.
template <class T>
T& RequireComponent(Engine::Scene& scene) {
    T* component = scene.FindComponent<T>(true);
    if (component == nullptr) {
        throw std::runtime_error("scene \"" + scene.Name() + "\" has no " + Engine::ReadableTypeName<T>());
    }
    return *component;
}

// Counts the zombies the fight registers while it lives; `scene` watches a component of the fight's
// scene, so that a scene torn down under the counter is never touched again.
class ZombieCounter {
public:
    ZombieCounter(Core::Scripts::Fight::FightManager& fight, Engine::LifeWatch scene)
        : _fight(&fight), _scene(std::move(scene)), _token(fight.OnZombieCreated().Add([this] { ++count; })) {}
    ZombieCounter(const ZombieCounter&) = delete;
    ZombieCounter& operator=(const ZombieCounter&) = delete;
    ~ZombieCounter() {
        if (!_scene.Expired()) {
            _fight->OnZombieCreated().Remove(_token);
        }
    }

    int count = 0;

private:
    Core::Scripts::Fight::FightManager* _fight;
    Engine::LifeWatch _scene;
    Engine::Event::Token _token;
};

} // namespace

Autoplay::Autoplay(GameSession& session, std::vector<EZombieType> types)
    : _session(&session), _controls(session), _types(std::move(types)) {
    if (_types.empty()) {
        _types = {EZombieType::Melee, EZombieType::Range, EZombieType::Mutant};
    }
    for (const EZombieType type : _types) {
        SelectButton(type);
    }
}

LevelRecord Autoplay::PlayLevel() {
    WaitForGameScene();
    if (Shown("MainMenu")) {
        BuyUpgrades();
        _controls.Click("PlayButton");
    }
    Engine::Scene& scene = _session->Active();
    LevelRecord record;
    record.level = Require<ISceneService>(scene).LevelToUi();
    const StoreController& store = Require<StoreController>(scene);
    const int moneyBefore = store.Money();
    const float startTime = _session->App().GetTime().SinceSceneStart();
    {
        ZombieCounter counter(
            Require<Core::Scripts::Fight::FightManager, Core::Scripts::Fight::IFightManagerService>(scene),
            RequireComponent<MonoResultPanel>(scene).Watch());
        Fight();
        record.zombies = counter.count;
    }
    record.seconds = _session->App().GetTime().SinceSceneStart() - startTime;
    record.coins = store.Money() - moneyBefore;
    const Engine::SceneObject* result = _controls.Find("ResultText");
    const auto* label = result != nullptr ? result->GetComponent<Engine::Label>() : nullptr;
    record.won = label != nullptr && label->text == MonoResultPanel::WinText;
    ContinueAfterResult();
    return record;
}

// The panel slides its button in: a press on a moving button is released beside it, so wait
// until the button stands still, then press until the panel goes (the next level or a reload).
void Autoplay::ContinueAfterResult() {
    const int limit = static_cast<int>(SceneLimitSeconds / Engine::Time::HeadlessFrameTime);
    Engine::Vector2 last = ButtonCentre("ContinueButton");
    for (int frame = 0; frame < limit; ++frame) {
        if (!Shown("ResultPanel")) {
            return;
        }
        _session->RunFrames(1);
        const Engine::Vector2 now = ButtonCentre("ContinueButton");
        if (now.x == last.x && now.y == last.y && Interactable("ContinueButton")) {
            _controls.Click("ContinueButton");
            _session->RunFrames(1);
        }
        last = now;
    }
    throw std::runtime_error("the result panel did not close within " + std::to_string(SceneLimitSeconds) + " s");
}

Engine::Vector2 Autoplay::ButtonCentre(const char* name) const {
    const Engine::SceneObject* object = _controls.Find(name);
    const auto* rect = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->ScreenRect().Center() : Engine::Vector2{};
}

void Autoplay::WaitForGameScene() {
    const int limit = static_cast<int>(SceneLimitSeconds / Engine::Time::HeadlessFrameTime);
    for (int frame = 0; frame < limit; ++frame) {
        Engine::Scene* scene = _session->App().Scenes().Active();
        if (scene != nullptr && scene->Path() == GameSession::GameScenePath &&
            !_session->App().Scenes().HasPendingRequest()) {
            return;
        }
        _session->RunFrames(1);
    }
    throw std::runtime_error("the game scene did not show within " + std::to_string(SceneLimitSeconds) + " s");
}

void Autoplay::BuyUpgrades() {
    for (int click = 0; click < UpgradeClicksLimit; ++click) {
        bool bought = false;
        for (const char* name : {"UpgradeMelee", "UpgradeRange", "UpgradeMutant"}) {
            if (Interactable(name)) {
                _controls.Click(name);
                bought = true;
            }
        }
        if (!bought) {
            return;
        }
    }
}

void Autoplay::Fight() {
    const int limit = static_cast<int>(LevelLimitSeconds / Engine::Time::HeadlessFrameTime);
    const long long start = _session->App().GetTime().FrameCount();
    while (_session->App().GetTime().FrameCount() - start < limit) {
        if (Shown("ResultPanel") && Shown("ContinueButton")) {
            return;
        }
        if (_session->QuitRequested()) {
            throw std::runtime_error("the game quit during level play");
        }
        if (!FollowTutorial() && !DrawNearSoldiers()) {
            _session->RunSeconds(ThinkSeconds);
        }
    }
    throw std::runtime_error("level " + std::to_string(Require<ISceneService>(_session->Active()).LevelToUi()) +
                             ": no result within " + std::to_string(LevelLimitSeconds) + " s");
}

// A select step asks for the range type; the drag steps are served by the ordinary drawing.
bool Autoplay::FollowTutorial() {
    const MonoTutorialManager* tutorial = _session->Active().FindComponent<MonoTutorialManager>();
    if (tutorial == nullptr || tutorial->CompletedSteps() >= static_cast<int>(tutorial->steps.size())) {
        return false;
    }
    const MonoTutorialPart* step = tutorial->steps[static_cast<std::size_t>(tutorial->CompletedSteps())].Get();
    if (dynamic_cast<const MonoTutorialSelectPart*>(step) == nullptr || !step->Object().ActiveInHierarchy() ||
        !Interactable("RangeButton")) {
        return false;
    }
    _controls.Click("RangeButton");
    return true;
}

bool Autoplay::DrawNearSoldiers() {
    Engine::Scene& scene = _session->Active();
    const MonoDrawerController* drawer = scene.FindComponent<MonoDrawerController>(true);
    if (drawer == nullptr || !drawer->Enabled() || _session->App().GetTime().TimeScale() <= 0.0f) {
        return false;
    }
    const MonoSoldier* soldier = nullptr;
    for (const MonoSoldier* candidate : scene.FindComponents<MonoSoldier>()) {
        if (!candidate->IsDead()) {
            soldier = candidate;
            break;
        }
    }
    if (soldier == nullptr) {
        return false;
    }
    const EZombieType type = _types[_nextType];
    const EntitySpawner& spawner = Require<EntitySpawner, ISpawnerSettingService>(scene);
    if (Require<IEnergyService>(scene).Energy() < spawner.Cost(type)) {
        return false;
    }
    _nextType = (_nextType + 1) % _types.size();
    if (spawner.ZombieType() != type && Interactable(SelectButton(type))) {
        _controls.Click(SelectButton(type));
    }
    const Engine::Vector3 at = soldier->GetTransform().Position();
    _controls.Drag({_controls.Project({at.x - LineHalfWidth, 0.0f, at.z - LineAhead}),
                    _controls.Project({at.x + LineHalfWidth, 0.0f, at.z - LineAhead})},
                   LineSeconds);
    return true;
}

bool Autoplay::Shown(const char* name) const {
    const Engine::SceneObject* object = _controls.Find(name);
    return object != nullptr && object->ActiveInHierarchy();
}

bool Autoplay::Interactable(const char* name) const {
    const Engine::SceneObject* object = _controls.Find(name);
    const auto* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && button->IsInteractable();
}

SceneCensus Autoplay::Census() const { return SceneCensus::Of(_session->Active()); }

nlohmann::json Autoplay::Summary(const std::vector<LevelRecord>& records, const SceneCensus& census) {
    int won = 0;
    int coins = 0;
    int zombies = 0;
    float seconds = 0.0f;
    for (const LevelRecord& record : records) {
        won += record.won ? 1 : 0;
        coins += record.coins;
        zombies += record.zombies;
        seconds += record.seconds;
    }
    return {{"summary", true},    {"levels", records.size()},
            {"won", won},         {"lost", static_cast<int>(records.size()) - won},
            {"seconds", seconds}, {"coins", coins},
            {"zombies", zombies}, {"census", census.ToJson()}};
}

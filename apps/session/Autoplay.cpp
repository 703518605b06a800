/*
 * Plays the game through its own buttons and drag input, one level per PlayLevel call, and reports
 * what happened. A level runs from waiting for the scene, through an optional shop visit and
 * purchases, to Fight, which repeats tutorial steps or waves until the result panel shows, and
 * then to closing that panel. Helpers look game state up afresh from the active scene, because a
 * restart can replace it. Time moves on through the session's frames, so waits are bounded by
 * frame counts.
 */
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
#include "game/combat/MonoZombie.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/spawning/EntitySpawner.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoTutorialDragPart.h"
#include "game/spawning/MonoTutorialManager.h"
#include "game/spawning/MonoTutorialSelectPart.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Limit for each wait on a scene, the restart button or the closing result panel, turned into
// frames by dividing by HeadlessFrameTime.
constexpr float SceneLimitSeconds = 30.0f;
constexpr float PointSpacing = 1.2f;
constexpr int PointsPerRow = 7;
// Centres a full row on x = 0: seven points 1.2 apart run from -3.6 to 3.6.
constexpr float RowStartX = -3.6f;
// Game seconds a wave may fight before the next one is drawn beside it.
constexpr float WaveLimitSeconds = 60.0f;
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
    // The callback holds this, which is why the counter cannot be copied and has to remove its
    // token before it dies.
    ZombieCounter(Core::Scripts::Fight::FightManager& fight, Engine::LifeWatch scene)
        : _fight(&fight), _scene(std::move(scene)), _token(fight.OnZombieCreated().Add([this] { ++count; })) {}
    ZombieCounter(const ZombieCounter&) = delete;
    ZombieCounter& operator=(const ZombieCounter&) = delete;
    ~ZombieCounter() {
        // Once the watched component is gone the fight may be gone too, so _fight must not be
        // touched.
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

Autoplay::Autoplay(GameSession& session, std::vector<EZombieType> types, float lineAhead)
    : _session(&session), _controls(session), _types(std::move(types)), _lineAhead(lineAhead) {
    // The order of the types is the order in which DrawWave spends energy on them; an empty list
    // stands for these three.
    if (_types.empty()) {
        _types = {EZombieType::Melee, EZombieType::Range, EZombieType::Mutant};
    }
    for (const EZombieType type : _types) {
        // Called for its exception: an unknown type fails here, not in the middle of a level.
        SelectButton(type);
    }
}

LevelRecord Autoplay::PlayLevel() {
    WaitForGameScene();
    // May restart the scene to reach the main menu, so it comes before the menu check that buys
    // upgrades and starts play.
    VisitShopIfWorthIt();
    if (Shown("MainMenu")) {
        BuyUpgrades();
        _controls.Click("PlayButton");
    }
    Engine::Scene& scene = _session->Active();
    LevelRecord record;
    record.level = Require<ISceneService>(scene).LevelToUi();
    const StoreController& store = Require<StoreController>(scene);
    // Read after the upgrades are bought, so that spending does not lower the coins recorded for
    // the level.
    const int moneyBefore = store.Money();
    const float startTime = _session->App().GetTime().SinceSceneStart();
    {
        // Lives just for the fight, and is gone before ContinueAfterResult closes the panel and
        // possibly the scene.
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
    // Has to be read while the panel is still there. A missing label counts as a loss.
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
        // The same centre before and after one frame means the button has stopped. A missing
        // button also gives equal centres, both zero, but is never interactable.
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
        // After a restart the old scene is still active under the same path, and the pending
        // request is what tells that the new one is yet to come.
        if (scene != nullptr && scene->Path() == GameSession::GameScenePath &&
            !_session->App().Scenes().HasPendingRequest()) {
            return;
        }
        _session->RunFrames(1);
    }
    throw std::runtime_error("the game scene did not show within " + std::to_string(SceneLimitSeconds) + " s");
}

// Upgrades are sold only in the main menu, which shows when the scene starts: after a won level
// the player restarts the next one to spend the coins first.
void Autoplay::VisitShopIfWorthIt() {
    // Restarting pays off just when something can be bought, and is needless when the menu already
    // shows.
    if (Shown("MainMenu") || !CanAffordAnUpgrade()) {
        return;
    }
    const long long limit = std::lround(SceneLimitSeconds / Engine::Time::HeadlessFrameTime);
    for (long long frame = 0; frame < limit && !Interactable("RestartButton"); ++frame) {
        _session->RunFrames(1); // the camera still glides to the level
    }
    _controls.Click("RestartButton");
    WaitForGameScene();
    if (!Shown("MainMenu")) {
        throw std::runtime_error("Restart did not lead to the main menu");
    }
}

bool Autoplay::CanAffordAnUpgrade() const {
    Engine::Scene& scene = _session->Active();
    const StoreController& store = Require<StoreController>(scene);
    for (const MonoProgressButton* button : scene.FindComponents<MonoProgressButton>(true)) {
        if (button->Level() < button->maxLevel &&
            store.Money() >= store.GetPrice(button->zombieType, button->Progress())) {
            return true;
        }
    }
    return false;
}

void Autoplay::BuyUpgrades() {
    for (int click = 0; click < UpgradeClicksLimit; ++click) {
        bool bought = false;
        // Goes round the buttons rather than emptying the purse on one, and stops after a round in
        // which none could be pressed.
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

// Waves: the whole energy drawn at once in rows before the soldiers' front, then a wait until the
// wave is spent or the level ends.
void Autoplay::Fight() {
    const long long limit = std::lround(LevelLimitSeconds / Engine::Time::HeadlessFrameTime);
    const long long start = _session->App().GetTime().FrameCount();
    // Measured by the frame counter, so frames spent inside drags and wave waits count toward the
    // limit as well.
    while (_session->App().GetTime().FrameCount() - start < limit) {
        if (Shown("ResultPanel")) {
            return;
        }
        if (_session->QuitRequested()) {
            throw std::runtime_error("the game quit during level play");
        }
        // A tutorial step goes before a free wave. If neither can be done, time has to pass here,
        // or the loop would spin without reaching its limit.
        if (!FollowTutorial() && !DrawWave()) {
            _session->RunSeconds(ThinkSeconds);
        }
    }
    throw std::runtime_error("level " + std::to_string(Require<ISceneService>(_session->Active()).LevelToUi()) +
                             ": no result within " + std::to_string(LevelLimitSeconds) + " s");
}

// The tutorial's steps in their order: two zombies, the range type, one more zombie.
bool Autoplay::FollowTutorial() {
    const MonoTutorialManager* tutorial = _session->Active().FindComponent<MonoTutorialManager>();
    if (tutorial == nullptr || tutorial->CompletedSteps() >= MonoTutorialManager::StepCount || !CanDraw()) {
        return false;
    }
    // The number of completed steps is the index of the current one: after two, steps[2]. The
    // check above keeps it below StepCount.
    const MonoTutorialPart* step = tutorial->steps[static_cast<std::size_t>(tutorial->CompletedSteps())].Get();
    if (step == nullptr || !step->Object().ActiveInHierarchy()) {
        return false;
    }
    if (dynamic_cast<const MonoTutorialSelectPart*>(step) != nullptr) {
        _controls.Click("RangeButton");
    } else if (const auto* drag = dynamic_cast<const MonoTutorialDragPart*>(step)) {
        DrawLine(drag->requiredCount);
    }
    return true;
}

bool Autoplay::CanDraw() const {
    const MonoDrawerController* drawer = _session->Active().FindComponent<MonoDrawerController>(true);
    return drawer != nullptr && drawer->Enabled() && _session->App().GetTime().TimeScale() > 0.0f;
}

bool Autoplay::DrawWave() {
    Engine::Scene& scene = _session->Active();
    // Without a living soldier there is no front to place the rows by.
    if (!CanDraw() || FrontOfSoldiers() == std::nullopt) {
        return false;
    }
    const EntitySpawner& spawner = Require<EntitySpawner, ISpawnerSettingService>(scene);
    const IEnergyService& energy = Require<IEnergyService>(scene);
    bool drew = false;
    // Each type in turn takes an even share of what is left; the last takes the rest.
    for (std::size_t index = 0; index < _types.size(); ++index) {
        const EZombieType type = _types[index];
        // With energy 100, three types and a cost of 10 each, the shares are 33, 35 and 40, giving
        // 3, 3 and 4 zombies, as long as each drag spends its count. What rounding or a skipped
        // type leaves over passes to the next.
        const int share = energy.Energy() / static_cast<int>(_types.size() - index);
        const int count = share / std::max(1, spawner.Cost(type));
        if (count == 0 || !Interactable(SelectButton(type))) {
            continue;
        }
        _controls.Click(SelectButton(type));
        DrawLine(count);
        drew = true;
    }
    if (drew) {
        WaitForWaveEnd();
    }
    return drew;
}

// `count` points in rows across the field, a little before the nearest soldier, dragged slowly
// enough that the draw input asks for a zombie at each.
void Autoplay::DrawLine(int count) {
    const std::optional<float> front = FrontOfSoldiers();
    if (!front || count <= 0) {
        return;
    }
    // Callers must have passed CanDraw, which requires a drawer.
    const MonoDrawerController* drawer = _session->Active().FindComponent<MonoDrawerController>(true);
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < count; ++i) {
        // Point 9 falls in row 1, column 2: x is -3.6 + 2.4 = -1.2, and z lies one spacing behind
        // the first row, further from the soldiers.
        const int row = i / PointsPerRow;
        const int column = i % PointsPerRow;
        const Engine::Vector3 ground{RowStartX + PointSpacing * static_cast<float>(column), 0.0f,
                                     *front - _lineAhead - PointSpacing * static_cast<float>(row)};
        points.push_back(_controls.Project(ground));
    }
    // Two frames beyond the drawer's delay for each point; with a delay of 0.1 s, ten points take
    // 1 s plus 20 frames.
    const float perPoint = drawer->delay + 2.0f * Engine::Time::HeadlessFrameTime;
    _controls.Drag(points, perPoint * static_cast<float>(points.size()));
}

// The depth of the nearest living soldier; none when every soldier is down.
std::optional<float> Autoplay::FrontOfSoldiers() const {
    std::optional<float> front;
    for (const MonoSoldier* soldier : _session->Active().FindComponents<MonoSoldier>()) {
        if (!soldier->IsDead()) {
            const float z = soldier->GetTransform().Position().z;
            // Smaller z is nearer to the drawn rows: soldiers at 12, 9 and 15 give a front of 9.
            front = front ? std::min(*front, z) : z;
        }
    }
    return front;
}

void Autoplay::WaitForWaveEnd() {
    const long long limit = std::lround(WaveLimitSeconds / Engine::Time::HeadlessFrameTime);
    // Running out of time is no error: the caller returns to Fight, which may then draw another
    // wave beside this one.
    for (long long frame = 0; frame < limit; ++frame) {
        if (Shown("ResultPanel") || _session->Active().FindComponents<MonoZombie>().empty()) {
            return;
        }
        _session->RunFrames(1);
    }
}

bool Autoplay::Shown(const char* name) const {
    const Engine::SceneObject* object = _controls.Find(name);
    return object != nullptr && object->ActiveInHierarchy();
}

bool Autoplay::Interactable(const char* name) const {
    const Engine::SceneObject* object = _controls.Find(name);
    // A missing object or one without a Button counts as not interactable, so callers need no
    // check of their own.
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
    // The size is cast to int before won is subtracted, so the result stays signed. Of 5 records
    // with 3 won, lost is 2; no records give zeros.
    return {{"summary", true},    {"levels", records.size()},
            {"won", won},         {"lost", static_cast<int>(records.size()) - won},
            {"seconds", seconds}, {"coins", coins},
            {"zombies", zombies}, {"census", census.ToJson()}};
}

/*
 * Tests the scene's service container: lazy and eager creation, sharing, injection into
 * components, teardown and error reports. InstallGraph binds a small graph in which services
 * depend on each other and on a scene object. Loading the scene starts the container, which builds
 * the eager services and injects components. Constructors and teardown write to a shared journal,
 * so a test can compare the exact order of events. The last test uses a bare container without a
 * scene.
 */
#include "SceneFixture.h"

#include "engine/scene/ObjectPool.h"
#include "engine/scene/ServiceContainer.h"

#include <gtest/gtest.h>

using Engine::SceneObject;
using Engine::ServiceContainer;
using Engine::ServiceError;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

// The virtual destructor makes the interface polymorphic, which the tests need to dynamic_cast a
// resolved interface back to its concrete type.
struct IEnergy {
    virtual ~IEnergy() = default;
};
struct Energy : IEnergy {
    // Logged on construction, so a second instance would show as an extra journal line.
    explicit Energy(int maximumEnergy, Journal& journal) : maximum(maximumEnergy) { journal.lines.push_back("Energy"); }
    int maximum;
};

struct IFightManager {
    virtual ~IFightManager() = default;
};
struct IFight {
    virtual ~IFight() = default;
};
struct ISceneService {
    virtual ~ISceneService() = default;
};

// A scene object handed to a service before its own Construct runs.
class ResultPanel : public Engine::Component {
    ENGINE_COMPONENT(ResultPanel)
public:
    // An ordinary method, called by the container through AddInjector. Until then sceneService is
    // null, which is how FightManager detects a panel that has not been injected yet.
    void Construct(ISceneService& scene) { sceneService = &scene; }
    ISceneService* sceneService = nullptr;
};

struct FightManager : IFightManager, IFight {
    FightManager(IEnergy& e, ResultPanel& panel, Journal& journal) : energy(&e), resultPanel(&panel) {
        journal.lines.push_back("FightManager");
        // The panel is handed over before its own injection: nothing may rely on it yet.
        panelWasConstructed = panel.sceneService != nullptr;
    }
    IEnergy* energy;
    ResultPanel* resultPanel;
    // Starts true, so the false expected by the cycle test proves that the constructor looked at
    // the panel.
    bool panelWasConstructed = true;
};

struct SceneController : ISceneService {
    SceneController(IFightManager& f, IEnergy& e, Journal& journal) : fight(&f), energy(&e) {
        journal.lines.push_back("SceneController");
    }
    IFightManager* fight;
    IEnergy* energy;
};

struct Disposable {
    explicit Disposable(Journal& j) : journal(&j) {}
    // Called by the teardown step bound in InstallGraph, not by a destructor, so a journal line
    // proves that the step ran.
    void LateDispose() { journal->lines.push_back("LateDispose"); }
    Journal* journal;
};

// Every creature gets the fight service; a zombie also gets the energy.
class Creature : public Engine::Component {
    ENGINE_COMPONENT(Creature)
public:
    void Construct(IFight& f) {
        fight = &f;
        ++constructs;
    }
    IFight* fight = nullptr;
    int constructs = 0;
};
class Zombie : public Creature {
    ENGINE_COMPONENT(Zombie)
public:
    // Hides Creature::Construct instead of overriding it. Both are registered as injectors, and a
    // zombie needs both to run to get its fight service and its energy.
    void Construct(IEnergy* e) { energy = e; }
    IEnergy* energy = nullptr;
};

// Bindings are listed out of dependency order on purpose: FightManager needs IEnergy, which is
// bound later. This works because factories run when a service is resolved, not when it is bound.
// The graph also loops: FightManager takes the panel, the panel's Construct takes ISceneService,
// and SceneController, which provides it, takes IFightManager.
void InstallGraph(Engine::Scene& scene, Journal& journal, const SceneObject& zombieTemplate) {
    ServiceContainer& c = scene.Container();
    ResultPanel& panel = scene.CreateObject("ResultPanel").AddComponent<ResultPanel>();
    // The panel already exists, so resolving it builds nothing. That breaks the loop: FightManager
    // can take the panel before the panel is injected.
    c.BindExisting(panel);
    c.Bind<Disposable>([&journal](ServiceContainer&) { return std::make_unique<Disposable>(journal); })
        .Eager()
        .OnTeardown([](Disposable& d) { d.LateDispose(); });
    c.Bind<FightManager>([&journal](ServiceContainer& r) {
         return std::make_unique<FightManager>(r.Resolve<IEnergy>(), r.Resolve<ResultPanel>(), journal);
     }).As<IFightManager, IFight>();
    Engine::BindPool<Zombie>(c, scene, zombieTemplate, 2, "ZombiePool");
    c.Bind<Energy>([&journal](ServiceContainer&) { return std::make_unique<Energy>(20, journal); }).As<IEnergy>();
    c.Bind<SceneController>([&journal](ServiceContainer& r) {
         return std::make_unique<SceneController>(r.Resolve<IFightManager>(), r.Resolve<IEnergy>(), journal);
     })
        .As<ISceneService>()
        .Eager();
    c.AddInjector(&Creature::Construct);
    c.AddInjector(&Zombie::Construct);
    c.AddInjector(&ResultPanel::Construct);
}

class Container : public ::testing::Test {
protected:
    Engine::Scene& LoadGraph() {
        return fixture.Load([this](Engine::Scene& scene) {
            auto zombie = std::make_unique<SceneObject>("Zombie");
            zombie->AddComponent<Zombie>();
            // Ownership of the template moves to the scene, and the pool binding works from the
            // returned reference.
            const SceneObject& zombieTemplate = scene.AdoptTemplate(std::move(zombie));
            InstallGraph(scene, journal, zombieTemplate);
            SceneObject& level = scene.CreateObject("Level2");
            // The soldier sits under an inactive parent, to show that injection does not depend on
            // activity.
            level.SetActive(false);
            level.CreateChild("Soldier").AddComponent<Creature>();
        });
    }
    Journal journal; // outlives the fixture
    SceneFixture fixture;
};

} // namespace

TEST_F(Container, EagerServicesAndTheirDependenciesAreBuiltOnceAtStart) {
    Engine::Scene& scene = LoadGraph();
    // SceneController is eager and pulls in the rest. C++ leaves the order of its two Resolve
    // arguments open, but Energy comes first either way: it is resolved directly or as a
    // dependency of FightManager. Each constructor logs after its arguments are ready, so
    // SceneController is last. Disposable is eager too but logs nothing when built.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Energy", "FightManager", "SceneController"}));
    ServiceContainer& c = scene.Container();
    auto& controller = dynamic_cast<SceneController&>(c.Resolve<ISceneService>());
    auto& fight = dynamic_cast<FightManager&>(c.Resolve<IFightManager>());
    EXPECT_EQ(&c.Resolve<IEnergy>(), controller.energy) << "one instance shared by everyone who asks";
    EXPECT_EQ(fight.energy, controller.energy);
    // IFight is the second base of FightManager, so its address may differ from the object's own;
    // the cast makes the two pointers comparable.
    EXPECT_EQ(static_cast<IFight*>(&fight), &c.Resolve<IFight>());
    EXPECT_FALSE(c.Has<FightManager>()) << "bound under its interfaces only";
    EXPECT_THROW(c.Resolve<FightManager>(), ServiceError);
    EXPECT_EQ(dynamic_cast<Energy&>(c.Resolve<IEnergy>()).maximum, 20) << "extra argument reached the constructor";
}

TEST_F(Container, CycleThroughASceneObjectResolvesWithoutHalfBuiltServices) {
    Engine::Scene& scene = LoadGraph();
    auto& fight = dynamic_cast<FightManager&>(scene.Container().Resolve<IFightManager>());
    EXPECT_FALSE(fight.panelWasConstructed);
    // By now the panel has been injected, so the pointer kept by FightManager leads to a complete
    // panel.
    EXPECT_EQ(fight.resultPanel->sceneService, &scene.Container().Resolve<ISceneService>());
}

TEST_F(Container, ConstructReachesInactiveComponentsAndPooledInstancesOnce) {
    Engine::Scene& scene = LoadGraph();
    auto* soldier = scene.FindObject("Soldier", true)->GetComponent<Creature>();
    EXPECT_EQ(soldier->fight, &scene.Container().Resolve<IFight>());
    EXPECT_EQ(soldier->constructs, 1);

    auto& pool = scene.Container().Resolve<Engine::ObjectPool<Zombie>>();
    // Spawns one more than the 2 passed to BindPool.
    for (int i = 0; i < 3; ++i) {
        Zombie& zombie = pool.Spawn();
        EXPECT_EQ(zombie.fight, &scene.Container().Resolve<IFight>());
        EXPECT_EQ(zombie.energy, &scene.Container().Resolve<IEnergy>());
        // Only Creature::Construct raises this counter, so 1 means the base injector ran exactly
        // once for this instance.
        EXPECT_EQ(zombie.constructs, 1);
    }
}

TEST_F(Container, TeardownStepsRunAtUnloadBeforeObjectsGo) {
    LoadGraph();
    // Drops the lines written while loading, leaving only what the unload adds.
    journal.lines.clear();
    fixture.app.Scenes().UnloadActive();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"LateDispose"}));
}

namespace {
// Declared ahead because the constructor of Egg names Chicken, and each type needs the other.
struct Chicken;
struct Egg {
    explicit Egg(Chicken&) {}
};
struct Chicken {
    explicit Chicken(Egg&) {}
};
} // namespace

TEST(ContainerErrors, CycleMissingBindingAndDoubleBindingAreNamed) {
    ServiceContainer c;
    // Binding a cycle is accepted, since neither factory runs until something is resolved.
    c.Bind<Egg>([](ServiceContainer& r) { return std::make_unique<Egg>(r.Resolve<Chicken>()); });
    c.Bind<Chicken>([](ServiceContainer& r) { return std::make_unique<Chicken>(r.Resolve<Egg>()); });
    try {
        // Egg asks for Chicken, which asks for Egg again while the first is still being built. The
        // message has to name both links of that chain.
        c.Resolve<Egg>();
        FAIL() << "expected a cycle error";
    } catch (const ServiceError& error) {
        EXPECT_NE(std::string(error.what()).find("Egg -> ") , std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Chicken -> ") , std::string::npos) << error.what();
    }
    try {
        c.Resolve<IEnergy>();
        FAIL() << "expected a missing binding error";
    } catch (const ServiceError& error) {
        EXPECT_NE(std::string(error.what()).find("IEnergy"), std::string::npos) << error.what();
    }
    // Egg is still bound after the failed resolve, so binding it again must throw.
    EXPECT_THROW(c.Bind<Egg>([](ServiceContainer& r) { return std::make_unique<Egg>(r.Resolve<Chicken>()); }),
                 ServiceError);
}

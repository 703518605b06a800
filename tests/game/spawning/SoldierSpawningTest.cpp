/*
 * Checks when and where soldiers appear when a SoldierSpawnManager works through its spawn points,
 * and when it switches drawing on. LoadLevel builds the points, the manager and a disabled draw
 * controller, then Watch runs frames and writes down the game time of each change, which ExpectAt
 * compares with the computed schedule. Other tests call a spawner or Validate directly to see bad
 * data refused by an error that names the field.
 */
#include "SpawningFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Placement {
    ESoldierType type;
    Engine::Vector3 position;
};

// A level whose defenders come from spawn points handed to one manager; the draw controller
// starts switched off, as the scene sets it.
class SoldierSpawningTest : public SpawningFixture {
protected:
    static constexpr float Frame = Engine::Time::HeadlessFrameTime;

    // The order of placements is kept in spawners and in the manager's list, so it is also the
    // order in which the soldiers are expected. The manager's values are set inside the load
    // callback, before its first frame reads them.
    void LoadLevel(const std::vector<Placement>& placements, float startDelay, float delay, int soldierLevel = 1) {
        Load([&](Engine::Scene& s) {
            drawer = &s.CreateObject("Drawer").AddComponent<MonoDrawerController>();
            drawer->SetEnabled(false);
            for (std::size_t i = 0; i < placements.size(); ++i) {
                Engine::SceneObject& point = s.CreateObject("SpawnPoint" + std::to_string(i));
                point.GetTransform().SetPosition(placements[i].position);
                SoldierSpawner& spawner = point.AddComponent<SoldierSpawner>();
                spawner.soldierType = placements[i].type;
                spawners.push_back(&spawner);
            }
            manager = &s.CreateObject("SoldierSpawnManager").AddComponent<SoldierSpawnManager>();
            manager->startDelay = startDelay;
            manager->delay = delay;
            manager->soldierLevel = soldierLevel;
            for (SoldierSpawner* spawner : spawners) {
                manager->soldierSpawner.emplace_back(spawner);
            }
        });
    }

    // Runs frames for `seconds` of real time, noting the game time since the start of the
    // manager's first frame at which each soldier appeared and at which drawing was switched on.
    void Watch(float seconds) {
        const Engine::Time& time = fixture.app.GetTime();
        // Adding a half before the cast rounds to the nearest frame; a quotient of 29.9999 would
        // otherwise be cut to 29 and lose a frame.
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (firstFrame < 0.0f) {
                // The manager's first frame begins its clock.
                firstFrame = time.SinceSceneStart() - time.DeltaTime();
            }
            const float now = time.SinceSceneStart() - firstFrame;
            // A loop, because several soldiers can appear in one frame; each then gets the same
            // time. The size of soldierTimes tells how many were already noted, so entry i belongs
            // to the i-th soldier.
            while (soldierTimes.size() < fight->SoldiersList().size()) {
                soldierTimes.push_back(now);
            }
            if (drawingTime < 0.0f && drawer->Enabled()) {
                drawingTime = now;
            }
        }
    }

    MonoDrawerController* drawer = nullptr;
    SoldierSpawnManager* manager = nullptr;
    std::vector<SoldierSpawner*> spawners;
    float firstFrame = -1.0f;
    std::vector<float> soldierTimes;
    float drawingTime = -1.0f;
};

// A routine resumes at the first frame at or after its wait; allow that frame.
void ExpectAt(float actual, float expected, const std::string& what) {
    // The small slack below only absorbs float rounding; a soldier that comes a whole frame early
    // still fails.
    EXPECT_GE(actual, expected - 1e-3f) << what;
    EXPECT_LE(actual, expected + 2.0f * Engine::Time::HeadlessFrameTime) << what;
}

// One schedule: the delay is the time shared out among all spawners, not the gap between two of
// them.
struct PacingCase {
    int spawners;
    float startDelay;
    float delay;
};

class SoldierPacingTest : public SoldierSpawningTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(SoldierPacingTest, SpreadsTheSoldiersEvenlyAfterTheStartDelayThenEnablesDrawing) {
    const PacingCase& c = GetParam();
    std::vector<Placement> placements;
    for (int i = 0; i < c.spawners; ++i) {
        placements.push_back({ESoldierType::Melee, {static_cast<float>(2 * i), 0.0f, 10.0f}});
    }
    LoadLevel(placements, c.startDelay, c.delay);
    // Half a second beyond the last expected event leaves room for the frame tolerance and would
    // also reveal a surplus soldier.
    Watch(c.startDelay + c.delay + 0.5f);
    ASSERT_EQ(soldierTimes.size(), static_cast<std::size_t>(c.spawners));
    for (int i = 0; i < c.spawners; ++i) {
        // With 3 spawners, a start delay of 0.5 and a delay of 3 the gap is 3 / 3 = 1 second, so
        // the soldiers are due at 0.5, 1.5 and 2.5. With no spawners the loop does not run, so the
        // division by zero is never reached.
        ExpectAt(soldierTimes[static_cast<std::size_t>(i)],
                 c.startDelay + static_cast<float>(i) * c.delay / static_cast<float>(c.spawners),
                 "soldier " + std::to_string(i));
    }
    ASSERT_GE(drawingTime, 0.0f) << "drawing never enabled";
    // Drawing follows one more gap after the last soldier: 0.5 + 3 = 3.5 in the first case.
    // Without spawners there is no gap to wait for, so it is due at the start delay itself.
    ExpectAt(drawingTime, c.startDelay + (c.spawners == 0 ? 0.0f : c.delay), "drawing");
}

INSTANTIATE_TEST_SUITE_P(Spacings, SoldierPacingTest,
                         testing::Values(PacingCase{3, 0.5f, 3.0f}, PacingCase{1, 0.5f, 2.0f},
                                         PacingCase{0, 1.0f, 3.0f}, PacingCase{4, 0.0f, 2.0f}));

TEST_F(SoldierSpawningTest, NothingHappensBeforeTheStartDelay) {
    LoadLevel({{ESoldierType::Melee, {0.0f, 0.0f, 10.0f}}}, 1.0f, 1.0f);
    Watch(0.9f);
    EXPECT_TRUE(fight->SoldiersList().empty());
    EXPECT_FALSE(drawer->Enabled());
}

TEST_F(SoldierSpawningTest, APausePostponesTheRestByItsLength) {
    LoadLevel({{ESoldierType::Melee, {0.0f, 0.0f, 10.0f}},
               {ESoldierType::Melee, {2.0f, 0.0f, 10.0f}},
               {ESoldierType::Melee, {4.0f, 0.0f, 10.0f}}},
              0.5f, 3.0f);
    // The soldiers are due at 0.5, 1.5 and 2.5, so after one second just the first is there.
    Watch(1.0f);
    ASSERT_EQ(fight->SoldiersList().size(), 1u);
    fixture.app.GetTime().SetTimeScale(0.0f);
    Watch(2.0f);
    EXPECT_EQ(fight->SoldiersList().size(), 1u);
    EXPECT_FALSE(drawer->Enabled());
    fixture.app.GetTime().SetTimeScale(1.0f);
    // One second passed before the pause, so this reaches 4 seconds of game time, past the 3.5 at
    // which drawing is due.
    Watch(3.0f);
    // Game time stood still during the pause, so the pacing in game time is unchanged.
    ASSERT_EQ(soldierTimes.size(), 3u);
    ExpectAt(soldierTimes[1], 1.5f, "soldier 1");
    ExpectAt(soldierTimes[2], 2.5f, "soldier 2");
    ExpectAt(drawingTime, 3.5f, "drawing");
}

TEST_F(SoldierSpawningTest, EachPointTakesFromItsTypesPoolAtTheManagersLevel) {
    const Engine::Vector3 melee{-2.0f, 0.0f, 10.0f};
    const Engine::Vector3 range{3.0f, 0.0f, 12.0f};
    // Range comes first although Melee is the usual first type, so a mix-up of order and type
    // would show. The gap is 0.2 / 2 = 0.1 seconds, well inside the half second watched.
    LoadLevel({{ESoldierType::Range, range}, {ESoldierType::Melee, melee}}, 0.0f, 0.2f, 2);
    Watch(0.5f);
    ASSERT_EQ(fight->SoldiersList().size(), 2u);
    EXPECT_EQ(Pool<MonoRangeSoldier>().CountActive(), 1u);
    EXPECT_EQ(Pool<MonoMeleeSoldier>().CountActive(), 1u);
    // A soldier of the wrong type makes the cast null, and the assertions stop the test before the
    // pointer is used.
    auto* first = dynamic_cast<MonoRangeSoldier*>(fight->SoldiersList()[0].Get());
    auto* second = dynamic_cast<MonoMeleeSoldier*>(fight->SoldiersList()[1].Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (MonoEntity* soldier : {static_cast<MonoEntity*>(first), static_cast<MonoEntity*>(second)}) {
        EXPECT_TRUE(Model(*soldier, 2).ActiveSelf()) << soldier->Object().Name();
        EXPECT_FALSE(Model(*soldier, 1).ActiveSelf()) << soldier->Object().Name();
        EXPECT_EQ(soldier->Object().Layer(), UnitLayer) << soldier->Object().Name();
    }
    // The spawn effect shows one unit above each point, never at the soldier's feet.
    ASSERT_EQ(fx->requests.size(), 2u);
    const Engine::Vector3 expected[] = {range, melee};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fx->requests[i].particleType, EParticles::Spawn);
        EXPECT_FLOAT_EQ(fx->requests[i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(fx->requests[i].position.y, expected[i].y + 1.0f);
        EXPECT_FLOAT_EQ(fx->requests[i].position.z, expected[i].z);
        EXPECT_FLOAT_EQ(fx->requests[i].disableTime, 5.0f);
    }
    EXPECT_TRUE(fight->ZombieList().empty());
    // Placing soldiers costs the player no energy.
    EXPECT_EQ(energy->Energy(), MaxEnergy);
}

TEST_F(SoldierSpawningTest, ATypeOutsideTheSoldierTypesIsRefusedBeforeAnythingIsTaken) {
    // The start delay of 10 seconds keeps the manager from spawning by itself, so the direct call
    // below is the only attempt.
    LoadLevel({{ESoldierType::Melee, {0.0f, 0.0f, 10.0f}}}, 10.0f, 1.0f);
    spawners[0]->soldierType = static_cast<ESoldierType>(2);
    EXPECT_NE(ErrorText<std::out_of_range>([this] { spawners[0]->Spawn(1); }).find("soldierType"),
              std::string::npos);
    EXPECT_EQ(Pool<MonoMeleeSoldier>().CountActive(), 0u);
    EXPECT_EQ(Pool<MonoRangeSoldier>().CountActive(), 0u);
    EXPECT_TRUE(fight->SoldiersList().empty());
    EXPECT_TRUE(fx->requests.empty());
}

TEST_F(SoldierSpawningTest, TheManagerNeedsADrawController) {
    Load([this](Engine::Scene& s) {
        manager = &s.CreateObject("SoldierSpawnManager").AddComponent<SoldierSpawnManager>();
    });
    // The load itself passes; the missing controller is reported in the manager's first frame.
    EXPECT_NE(ErrorText<std::logic_error>([this] { Frames(1); }).find("MonoDrawerController"), std::string::npos);
}

TEST(SoldierSpawnManagerFields, ValidateNamesTheBadField) {
    struct Case {
        std::function<void(SoldierSpawnManager&)> spoil;
        std::string field;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for a negative delay would let it through.
    const std::vector<Case> cases = {
        {[](SoldierSpawnManager& m) { m.startDelay = -1.0f; }, "startDelay"},
        {[](SoldierSpawnManager& m) { m.delay = std::numeric_limits<float>::quiet_NaN(); }, "delay"},
        {[](SoldierSpawnManager& m) { m.soldierLevel = 0; }, "soldierLevel"},
        {[](SoldierSpawnManager& m) { m.soldierSpawner.emplace_back(); }, "soldierSpawner[0]"},
    };
    for (const Case& c : cases) {
        SoldierSpawnManager manager;
        // ErrorText gives "no error" when nothing is thrown. A fresh manager must pass first, so
        // that the spoiled field is the only possible cause of the later error.
        EXPECT_EQ(ErrorText<std::invalid_argument>([&manager] { manager.Validate(); }), "no error");
        c.spoil(manager);
        // A find from the back limited to position 0 tests for a prefix, and the colon ends the
        // name.
        EXPECT_EQ(ErrorText<std::invalid_argument>([&manager] { manager.Validate(); }).rfind(c.field + ":", 0), 0u)
            << c.field;
    }
}

} // namespace

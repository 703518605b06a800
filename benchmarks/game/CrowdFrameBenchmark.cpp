// The cost of a whole headless game frame while a large crowd fights: a throw-away copy of the
// campaign whose first level has N/2 melee soldiers on a widened field and energy for N/2 melee
// zombies, which are spawned in rows before the soldiers. Every frame is timed while at least
// half the crowd stands; the median and the 99th percentile are reported per size.
#include "BenchSession.h"
#include "LivingCrowd.h"

#include "apps/session/SessionControls.h"
#include "game/spawning/IZombieSpawner.h"
#include "game/spawning/MonoDrawerController.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 40;
constexpr float Spacing = 1.2f;
constexpr float SoldierFront = 9.0f;
constexpr float Gap = 3.5f;
constexpr int MeasuredFrames = 600;

// A part-filled row takes its full depth: 125 creatures need ceil(3.125) = 4 rows, 4.8 units.
float RowsDepth(int count) { return std::ceil(static_cast<float>(count) / Columns) * Spacing; }

// Rows are centred on x = 0: index 0 stands at -19.5 * 1.2 = -23.4, index 39 at 23.4, and index 40
// opens the next row. A direction of 1 stacks the rows toward larger z, -1 toward smaller.
Engine::Vector3 GridPoint(int index, float frontZ, float direction) {
    const float x = (static_cast<float>(index % Columns) - (Columns - 1) * 0.5f) * Spacing;
    return {x, 0.0f, frontZ + direction * Spacing * static_cast<float>(index / Columns)};
}

// Returns a reference into the document, so what callers assign changes the campaign itself. The
// first match wins, and a missing name throws before the file is written back.
nlohmann::json& Named(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return object;
        }
    }
    throw std::runtime_error("crowd benchmark: the campaign has no object \"" + name + "\"");
}

// An object without components gets a null entry here, which iterates as empty, so it ends in the
// same exception as a missing type.
nlohmann::json& Component(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& component : object["components"]) {
        if (component.value("type", "") == type) {
            return component;
        }
    }
    throw std::runtime_error("crowd benchmark: \"" + object.value("name", "") + "\" has no " + type);
}

// The campaign copied into `folder` with the first level rebuilt for `soldiers` against as many zombies.
void WriteCrowdCampaign(const std::filesystem::path& folder, int soldiers) {
    const std::filesystem::path source = std::filesystem::path(HORDE_SOURCE_DIR) / "assets";
    std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path gameFile = folder / "scenes" / "Game.json";
    nlohmann::json game = nlohmann::json::parse(std::ifstream(gameFile));
    nlohmann::json& objects = game["scene"]["objects"];
    nlohmann::json& level = Named(objects, "Level1");
    const float depth = RowsDepth(soldiers);
    // The ground must hold both sides plus two units behind each. For 125 soldiers it runs from 9
    // - 3.5 - 4.8 - 2 = -1.3 to 9 + 4.8 + 2 = 15.8.
    const float back = SoldierFront - Gap - depth - 2.0f;
    const float front = SoldierFront + depth + 2.0f;
    nlohmann::json& ground = Component(Named(level["children"], "Ground"), "BoxCollider");
    ground["fields"]["size"] = {Columns * Spacing + 4.0f, 0.2f, front - back};
    // A centre half the height below zero puts the top face at y = 0, where the grid points stand.
    ground["fields"]["center"] = {0.0f, -0.1f, (front + back) * 0.5f};
    nlohmann::json& squad = Named(level["children"], "Soldiers");
    nlohmann::json& manager = Component(squad, "SoldierSpawnManager");
    manager["fields"]["startDelay"] = 0.0f;
    manager["fields"]["delay"] = 0.5f;
    nlohmann::json spawners = nlohmann::json::array();
    nlohmann::json paths = nlohmann::json::array();
    for (int i = 0; i < soldiers; ++i) {
        const Engine::Vector3 at = GridPoint(i, SoldierFront, 1.0f);
        const std::string name = "Spawner" + std::to_string(i + 1);
        spawners.push_back({{"name", name},
                            {"position", {at.x, at.y, at.z}},
                            {"rotation", {0, 180, 0}},
                            {"components", {{{"type", "SoldierSpawner"}, {"fields", {{"soldierType", "Melee"}}}}}}});
        // The manager refers to its spawners by path, so each entry must repeat the name given to
        // the child.
        paths.push_back("Level1/Soldiers/" + name);
    }
    // Replaces the spawners the level came with; manager stays a valid reference since it lies
    // under another key.
    squad["children"] = spawners;
    manager["fields"]["soldierSpawner"] = paths;
    Component(Named(objects, "Installers"), "GameInstaller")["fields"]["energyDto"]["MaxEnergy"] = soldiers;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // session loads it.
    std::ofstream(gameFile) << game.dump(1);
}

class CrowdFight {
public:
    // Members are built in declaration order, so the comma expression writes the campaign into
    // _folder before _bench opens a session on it, and _controls comes last because it needs that
    // session.
    explicit CrowdFight(int creatures)
        : _folder(BenchSession::FreshFolder()), _campaign((WriteCrowdCampaign(_folder, creatures / 2), _folder)),
          _bench(1, 1, _campaign), _controls(*_bench.session) {
        GameSession& session = *_bench.session;
        for (int frame = 0; frame < 600 && session.App().Scenes().ActiveName() != "Game"; ++frame) {
            session.RunFrames(1);
        }
        session.RunFrames(1);
        _controls.Click("PlayButton");
        Engine::Scene& scene = session.Active();
        for (int frame = 0; frame < 600 && !scene.FindComponent<MonoDrawerController>(true)->Enabled(); ++frame) {
            session.RunFrames(1);
        }
        session.RunSeconds(1.0f); // every soldier out before the zombies choose their targets
        IZombieSpawner& spawner = scene.Container().Resolve<IZombieSpawner>();
        for (int i = 0; i < creatures / 2; ++i) {
            // The first zombie row stands at z = 9 - 3.5 = 5.5, and later rows lie behind it, away
            // from the soldiers.
            spawner.Spawn(GridPoint(i, SoldierFront - Gap, -1.0f));
        }
        session.RunSeconds(0.5f); // spawn effects over
        // The benchmark compares later counts with this one, so it is taken once both sides are
        // out.
        _peak = LivingCrowd(scene);
    }
    CrowdFight(const CrowdFight&) = delete;
    CrowdFight& operator=(const CrowdFight&) = delete;
    // Only the campaign copy goes here; _bench removes its own save folder.
    ~CrowdFight() { std::filesystem::remove_all(_folder); }

    GameSession& Session() { return *_bench.session; }
    std::size_t Peak() const { return _peak; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _campaign;
    BenchSession _bench;
    SessionControls _controls;
    std::size_t _peak = 0;
};

// Nearest rank on a sorted copy: for 600 frames the median is index lround(299.5) = 300 and the
// 99th percentile index lround(593.01) = 593.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0
                          : values[static_cast<std::size_t>(std::lround(q * static_cast<double>(values.size() - 1)))];
}

void BM_FightingCrowdFrame(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    std::vector<double> frames;
    double standing = 0.0;
    std::size_t peak = 0;
    for (auto _ : state) {
        // The fight is built inside the iteration but stays out of the result, because the time is
        // set by hand below.
        CrowdFight fight(creatures);
        peak = fight.Peak();
        Engine::Scene& scene = fight.Session().Active();
        double counts = 0.0;
        for (int frame = 0; frame < MeasuredFrames; ++frame) {
            // Counted now and then only: walking the whole scene would swamp a profile of the frames.
            if (frame % 30 == 0) {
                const std::size_t living = LivingCrowd(scene);
                // With a peak of 250 the run goes on at 125 living and stops at 124.
                if (living * 2 < peak) {
                    break;
                }
                standing += static_cast<double>(living);
                counts += 1.0;
            }
            const auto start = std::chrono::steady_clock::now();
            fight.Session().RunFrames(1);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames.push_back(seconds * 1e3);
        }
        // From here standing is a mean over the samples, at most 20 of them for 600 frames.
        standing = counts > 0.0 ? standing / counts : 0.0;
        // SetIterationTime expects seconds, while the frames are kept in milliseconds.
        state.SetIterationTime(Quantile(frames, 0.5) / 1e3);
    }
    state.counters["median_ms"] = Quantile(frames, 0.5);
    state.counters["p99_ms"] = Quantile(frames, 0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["peak"] = static_cast<double>(peak);
    state.counters["standing"] = standing;
}
// A single iteration already covers up to 600 frames.
BENCHMARK(BM_FightingCrowdFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

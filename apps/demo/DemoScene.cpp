/*
 * Fills a scene with one pool and one component, whose two routines then run interleaved and print
 * to the given stream. BuildDemoScene makes the template, the pool and the component in that
 * order, since each step uses the one before. One routine takes walkers from the pool and leaves
 * their return to the tweens' completion callbacks; the other changes the time scale, which holds
 * up both, and ends the application.
 */
#include "DemoScene.h"

#include "engine/scene/Application.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/TransformTweens.h"

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Engine::ObjectPool;
using Engine::SceneObject;
using Engine::Vector3;

class Walker : public Engine::Component {
    ENGINE_COMPONENT(Walker)
public:
    int id = 0;
};

// Two fixed decimals: 1.5 s of game time and 2 s of real time give "[game 1.50s, real 2.00s] ".
std::string Stamp(const Engine::Time& time) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "[game " << time.SinceSceneStart() << "s, real "
         << time.RealTimeSinceStartup() << "s] ";
    return text.str();
}

// Spawns walkers from a pool, sends each along a path, gives them back, freezes and thaws time.
class Director : public Engine::Component {
    ENGINE_COMPONENT(Director)
public:
    Director() = default;
    Director(ObjectPool<Walker>* pool, std::ostream* out) : _pool(pool), _out(out) {}

    void OnFirstFrame() override {
        StartRoutine("Spawning", Spawning());
        StartRoutine("Freeze", FreezeAndThaw());
    }

private:
    Engine::Routine Spawning() {
        for (int i = 0; i < 8; ++i) {
            Walker& walker = _pool->Spawn();
            // Set on each spawn, because a walker that comes back from the pool may still carry
            // the id of its last trip.
            walker.id = i;
            walker.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            walker.Object().SetActive(true);
            *_out << Stamp(GetTime()) << "walker " << i << " taken from the pool (" << _pool->CountAll()
                  << " made so far)\n";
            // The callback runs after this iteration has ended, so it captures a pointer by value
            // instead of a reference to the loop's local.
            Walker* taken = &walker;
            Engine::Tweens::Path(GetScene().Tweens(), walker.GetTransform(),
                                 {{static_cast<float>(i), 2.0f, 3.0f}, {static_cast<float>(i), 0.0f, 6.0f}}, 1.0f)
                .SetOwner(this)
                .OnComplete([this, taken] {
                    *_out << Stamp(GetTime()) << "walker " << taken->id << " arrived at z="
                          << taken->GetTransform().Position().z << ", back to the pool\n";
                    _pool->Despawn(*taken);
                });
            co_await Engine::WaitForSeconds(0.25f);
        }
    }

    Engine::Routine FreezeAndThaw() {
        co_await Engine::WaitForSeconds(1.0f);
        App().GetTime().SetTimeScale(0.0f);
        *_out << Stamp(GetTime()) << "time scale 0: game-time waits and tweens stand still\n";
        // Real time, because a game-time wait started at scale 0 would not end and the line that
        // restores the scale would not be reached.
        co_await Engine::WaitForRealSeconds(0.5f);
        App().GetTime().SetTimeScale(1.0f);
        *_out << Stamp(GetTime()) << "time scale 1 again after half a second of real time\n";
        // The eighth walker leaves after about 7 * 0.25 = 1.75 s of game time; this wait puts the
        // report later, at about 1 + 2 = 3 s.
        co_await Engine::WaitForSeconds(2.0f);
        *_out << Stamp(GetTime()) << "done: " << _pool->CountAll() << " walkers made, " << _pool->CountInactive()
              << " back in the pool, " << GetScene().Tweens().Count() << " tweens still running\n";
        App().Quit();
    }

    ObjectPool<Walker>* _pool = nullptr;
    std::ostream* _out = nullptr;
};

} // namespace

void BuildDemoScene(Engine::Scene& scene, std::ostream& out) {
    auto prototype = std::make_unique<SceneObject>("Walker");
    prototype->AddComponent<Walker>();
    // The scene takes ownership, so the code goes on with the returned reference; prototype is
    // empty after the move.
    const SceneObject& walkerTemplate = scene.AdoptTemplate(std::move(prototype));
    Engine::BindPool<Walker>(scene.Container(), scene, walkerTemplate, 6, "WalkerPool");
    auto& pool = scene.Container().Resolve<ObjectPool<Walker>>();
    scene.CreateObject("Director").AddComponent<Director>(&pool, &out);
}

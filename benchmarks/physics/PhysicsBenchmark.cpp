// One fixed step of a crowded battlefield: agents walking with bodies and capsules, standing on a
// ground box among barricades, then the queries a frame of play makes (occupancy spheres, rays
// from the camera to the ground).
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace Engine;

constexpr int UnitLayer = 1;
constexpr int GroundLayer = 3;
constexpr int SphereQueries = 100;
constexpr int Rays = 10;

// Builds a walking crowd once and lets each benchmark run the whole step or one part of it. The
// scene and its systems are held by raw pointers, so they are usable only while _app keeps the
// scene.
class Battlefield {
public:
    explicit Battlefield(int agentCount) : _app(_platform.Services()), _random(1234) {
        _app.Scenes().Register({"Benchmarks/Battlefield", "Battlefield", [](Scene&) {}});
        _app.Scenes().LoadNow("Battlefield");
        _scene = _app.Scenes().Active();
        _navigation = &_scene->System<NavigationWorld>();
        _physics = &_scene->System<PhysicsWorld>();
        // The same crowding at every size: about four square units of ground per agent.
        _half = std::sqrt(static_cast<float>(agentCount) * 4.0f) * 0.5f;
        // _half has to be set before anything is placed, as RandomPoint draws within it: 1000
        // agents give sqrt(4000) / 2, about 31.6. One generator with a fixed seed serves every
        // draw, so reordering these steps changes the field.
        AddGround();
        AddBarricades();
        for (int i = 0; i < agentCount; ++i) {
            AddAgent(i);
        }
        for (int i = 0; i < SphereQueries; ++i) {
            _queryPoints.push_back(RandomPoint());
        }
        for (int i = 0; i < Rays; ++i) {
            // The camera hangs 30 above the ground and 20 units outside the field's edge, and each
            // ray aims at a point on the ground's top face.
            const Vector3 camera{0, 30, -_half - 20};
            _rays.emplace_back(camera, RandomPoint() - camera);
        }
        for (int i = 0; i < 50; ++i) {
            Step(); // into a steady crowd
        }
    }

    // The queries see the world as this step left it; steering comes last, so a new destination is
    // first walked to in the next step.
    void Step() {
        _navigation->FixedStep(Time::FixedDeltaTime);
        _physics->FixedStep(Time::FixedDeltaTime);
        Query();
        Steer();
    }
    // Neither single part steers, so agents keep the destinations they had after the warm-up.
    void StepNavigation() { _navigation->FixedStep(Time::FixedDeltaTime); }
    void StepPhysics() { _physics->FixedStep(Time::FixedDeltaTime); }
    void Query() {
        for (const Vector3& point : _queryPoints) {
            _physics->OverlapSphere(point, 2.0f, LayerMask::Of(UnitLayer), _found);
            benchmark::DoNotOptimize(_found.data());
        }
        for (const Ray& ray : _rays) {
            benchmark::DoNotOptimize(_physics->Raycast(ray, LayerMask::Of(GroundLayer)));
        }
    }
    std::size_t Contacts() const { return _physics->ContactCount(); }

private:
    Vector3 RandomPoint() {
        std::uniform_real_distribution<float> spread(-_half, _half);
        // Braces evaluate left to right, so x is drawn before z on every compiler.
        return {spread(_random), 0.0f, spread(_random)};
    }

    void AddGround() {
        SceneObject& ground = _scene->CreateObject("Ground");
        ground.SetLayer(GroundLayer);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // Twice the field's side, so walkers at the edge still have ground; a height of 1 centred
        // at -0.5 puts the top at y = 0.
        ground.AddComponent<BoxCollider>().size = {_half * 4, 1, _half * 4};
        _physics->SyncTransforms();
    }

    void AddBarricades() {
        for (int i = 0; i < 6; ++i) {
            SceneObject& barricade = _scene->CreateObject("Barricade");
            barricade.GetTransform().SetPosition(RandomPoint());
            barricade.GetTransform().SetRotation(Quaternion::Euler({0, static_cast<float>(i) * 25.0f, 0}));
            barricade.AddComponent<BoxCollider>().size = {6, 2, 1};
            // Collider and obstacle share one size, so navigation and physics deal with the same
            // box.
            barricade.AddComponent<NavObstacle>().size = {6, 2, 1};
        }
    }

    void AddAgent(int index) {
        SceneObject& creature = _scene->CreateObject("Creature" + std::to_string(index));
        creature.SetLayer(UnitLayer);
        creature.GetTransform().SetPosition(RandomPoint());
        NavAgent& agent = creature.AddComponent<NavAgent>();
        agent.speed = 3.5f;
        agent.stoppingDistance = 0.5f;
        creature.AddComponent<PhysicsBody>();
        CapsuleCollider& capsule = creature.AddComponent<CapsuleCollider>();
        // The object's origin is at ground level, so the capsule's centre is raised by one.
        capsule.center = {0, 1, 0};
        agent.SetDestination(RandomPoint());
        _agents.push_back(&agent);
        // A second point goes into a shared pool, one per agent, from which Steer hands out later
        // targets.
        _destinations.push_back(RandomPoint());
    }

    // What creatures do every frame: stop on arrival and pick the next target.
    void Steer() {
        for (NavAgent* walker : _agents) {
            NavAgent& agent = *walker;
            if (agent.RemainingDistance() <= agent.stoppingDistance) {
                // All agents share this cursor, which wraps: with 1000 points, index 999 is
                // followed by 0. The modulo is never by zero, since an agent in this loop brought
                // a point with it.
                _next = (_next + 1) % _destinations.size();
                agent.SetDestination(_destinations[_next]);
            }
        }
    }

    // _app is built from the services of _platform, so _platform is declared first and outlives
    // it.
    RecordingPlatform _platform;
    Application _app;
    std::mt19937 _random;
    Scene* _scene = nullptr;
    NavigationWorld* _navigation = nullptr;
    PhysicsWorld* _physics = nullptr;
    float _half = 0.0f;
    std::vector<NavAgent*> _agents;
    std::vector<Vector3> _destinations;
    std::size_t _next = 0;
    std::vector<Vector3> _queryPoints;
    std::vector<Ray> _rays;
    std::vector<Collider*> _found;
};

void FixedStepWithQueries(benchmark::State& state) {
    // The constructor's 50 settling steps run before the timed loop.
    Battlefield field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Step();
    }
    // The count after the last step, not a sum or mean over the iterations.
    state.counters["contacts"] = static_cast<double>(field.Contacts());
}
BENCHMARK(FixedStepWithQueries)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The parts of one step at 1,000 agents, to see where the time goes.
void NavigationStep(benchmark::State& state) {
    Battlefield field(1000);
    for (auto _ : state) {
        field.StepNavigation();
    }
}
BENCHMARK(NavigationStep)->Unit(benchmark::kMicrosecond);

void PhysicsStep(benchmark::State& state) {
    Battlefield field(1000);
    for (auto _ : state) {
        field.StepPhysics();
    }
    state.counters["contacts"] = static_cast<double>(field.Contacts());
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

// Nothing is stepped between iterations, so each one repeats the same queries on the same settled
// field.
void SphereQueriesAndRays(benchmark::State& state) {
    Battlefield field(1000);
    for (auto _ : state) {
        field.Query();
    }
}
BENCHMARK(SphereQueriesAndRays)->Unit(benchmark::kMicrosecond);

} // namespace

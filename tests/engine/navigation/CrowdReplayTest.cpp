// A crowd walking among barricades on a ground box, some of it switched off, destroyed and pushed
// by bodies on the way, replayed frame by frame: every contact hook in delivery order, the pairs
// touching, sphere-query hits and ray hits are summed up per frame and compared with a recording
// of the same replay. The engine may get faster; what it finds and raises must not change.
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Engine::Vector3;

namespace {

// Agents and balls are on this layer, and the overlap queries look only at it. Barricades and the
// finish stay on layer 0.
constexpr int UnitLayer = 1;
constexpr int GroundLayer = 3;
// Both numbers are part of the recording: another agent shifts all later random draws, and another
// frame adds a line. The recording must be written anew after such a change.
constexpr int Agents = 240;
constexpr int Frames = 150;
const char* const ReferenceFile = "/tests/engine/navigation/data/crowd-replay.txt";

// Numbers from a plain generator, the same with every standard library.
class Numbers {
public:
    // The unsigned state wraps around by definition, so it runs the same everywhere. Its top 24
    // bits fit a float exactly, which makes unit at least 0 and below 1: with half of the range in
    // those bits, Between(-14, 14) gives 0. Each call moves the state on, so the order of calls in
    // this file is part of the recording.
    float Between(float low, float high) {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        const float unit = static_cast<float>(_state >> 40) / static_cast<float>(1u << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t _state = 88172645463325252ull;
};

class Digest {
public:
    // Takes the value byte by byte from the low end, using shifts, so the machine's byte order has
    // no influence. 0x0102 goes in as 02, 01 and six zeros. Each byte is mixed into the hash
    // before the multiplication, so the same values in another order give another result.
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _hash = (_hash ^ ((value >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
        ++_count;
    }
    // Hashes the exact bits without any tolerance, so a difference in the last digit of a distance
    // or normal shows up.
    void Add(float value) {
        std::uint32_t bits = 0; // no std::bit_cast in the web build's library
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const std::string& text) {
        for (const char c : text) {
            // Whether plain char is signed depends on the platform; going through unsigned char
            // gives the same value on each.
            Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        }
    }
    std::string Text() const {
        std::ostringstream out;
        // The count comes first to help when reading a difference: equal counts with different
        // hashes mean other values or another order, not more or fewer of them.
        out << _count << ":" << std::hex << _hash;
        return out.str();
    }

private:
    std::uint64_t _hash = 14695981039346656037ull;
    std::uint64_t _count = 0;
};

// Feeds every contact hook it hears into the frame's digest.
class HookDigest : public Engine::Component {
    ENGINE_COMPONENT(HookDigest)
public:
    HookDigest() = default;
    // Keeps the address of the digest, which therefore has to stay in place while hooks can
    // arrive. Note needs it to be set.
    explicit HookDigest(Digest& digest) : _digest(&digest) {}

    void OnContactBegin(Engine::Collider& other) override { Note(1, other); }
    void OnContactStay(Engine::Collider& other) override { Note(2, other); }
    void OnContactEnd(Engine::Collider& other) override { Note(3, other); }
    void OnTriggerEnter(Engine::Collider& other) override { Note(4, other); }

private:
    void Note(std::uint64_t hook, Engine::Collider& other) {
        // When both objects of a contact carry this component, the contact is noted twice, once
        // from each side, and the order of the two calls counts as well.
        _digest->Add(hook);
        _digest->Add(Object().Name());
        _digest->Add(other.Object().Name());
    }
    Digest* _digest = nullptr;
};

class CrowdReplay {
public:
    // Builds everything in a fixed order, since names, creation order and random draws all feed
    // the recording. The scene pointer needs the fixture and the physics pointer needs the scene,
    // which works because the members are declared in that order.
    CrowdReplay() : _scene(&_fixture.Load([](Engine::Scene&) {})), _physics(&_scene->System<Engine::PhysicsWorld>()) {
        // Centered half a unit below zero and one unit high, so the top of the ground is at y = 0.
        Box("Ground", {0, -0.5f, 0}, {40, 1, 80}, GroundLayer).Object().AddComponent<HookDigest>(_hooks);
        for (int i = 0; i < 6; ++i) {
            Engine::BoxCollider& barricade =
                Box("Barricade" + std::to_string(i), {_numbers.Between(-14, 14), 1, _numbers.Between(-30, 30)},
                    {6, 2, 1}, 0);
            // Barricades 1, 3 and 5 are turned and so block along z instead of x.
            if (i % 2 == 1) {
                // A quarter turn written out, so that no library's sine decides it.
                barricade.GetTransform().SetRotation({0.0f, 0.70710678f, 0.0f, 0.70710678f});
            }
            // The same size as the collider, so agents plan around the shape that bodies bump
            // into.
            barricade.Object().AddComponent<Engine::NavObstacle>().size = {6, 2, 1};
            barricade.Object().AddComponent<HookDigest>(_hooks);
        }
        Engine::BoxCollider& finish = Box("Finish", {0, 1, 38}, {40, 2, 2}, 0);
        // A trigger reports the objects that enter it without stopping them. It spans z from 37 to
        // 39, which agents can reach because their spots go up to 39.
        finish.isTrigger = true;
        finish.Object().AddComponent<HookDigest>(_hooks);
        for (int i = 0; i < Agents; ++i) {
            AddAgent(i);
        }
        for (int i = 0; i < 6; ++i) {
            AddBall(i);
        }
    }

    // One frame of play, then its queries; returns the frame's line of the recording.
    std::string Frame(int frame) {
        // Assigned in place, because the components keep pointing to this very object. It is
        // cleared before Disturb, so hooks raised by switching things off belong to this frame.
        _hooks = Digest{};
        Disturb(frame);
        _fixture.Frames(1);
        // Runs before the queries and draws a new spot for each agent that has arrived. A change
        // in movement therefore also shifts the query positions drawn after it, and the frames
        // that follow.
        Steer();
        Digest queries;
        std::vector<Engine::Collider*> found;
        for (int i = 0; i < 40; ++i) {
            const Vector3 center{_numbers.Between(-20, 20), 0.5f, _numbers.Between(-40, 40)};
            _physics->OverlapSphere(center, 2.0f, Engine::LayerMask::Of(UnitLayer), found);
            // Names go in as the query lists them, so the order of the hits is compared too, not
            // only which objects were hit.
            for (const Engine::Collider* collider : found) {
                queries.Add(collider->Object().Name());
            }
            // The braces spell out the type because Add is overloaded for integers and floats, and
            // another integer type could convert to either.
            queries.Add(std::uint64_t{found.size()});
            queries.Add(std::uint64_t{_physics->CheckSphere(center, 0.3f) ? 1u : 0u});
        }
        Digest rays;
        for (int i = 0; i < 12; ++i) {
            // Rays start 30 units up, at or beyond the near edge of the ground, and aim at a point
            // on its top surface, so they cross the crowd at a slant.
            const Vector3 from{_numbers.Between(-20, 20), 30, _numbers.Between(-60, -40)};
            const Vector3 to{_numbers.Between(-20, 20), 0, _numbers.Between(-40, 40)};
            // Rays 0, 3, 6 and 9 look for the ground alone and pass through everything else; the
            // other eight can stop at anything.
            const Engine::LayerMask mask = i % 3 == 0 ? Engine::LayerMask::Of(GroundLayer) : Engine::LayerMask::All();
            if (const auto hit = _physics->Raycast({from, to - from}, mask)) {
                rays.Add(hit->collider->Object().Name());
                rays.Add(hit->distance);
                rays.Add(hit->normal.x);
                rays.Add(hit->normal.y);
                rays.Add(hit->normal.z);
            } else {
                // A miss adds a value as well, so a hit that turns into a miss changes the digest
                // in a defined way.
                rays.Add(std::uint64_t{0});
            }
        }
        std::ostringstream line;
        line << frame << " pairs " << _physics->ContactCount() << " hooks " << _hooks.Text() << " queries "
             << queries.Text() << " rays " << rays.Text();
        return line.str();
    }

private:
    Engine::BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer) {
        Engine::SceneObject& object = _scene->CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // Values in braces are evaluated from left to right, so x is drawn before z with every
    // compiler. As arguments of an ordinary function call they would have no fixed order.
    Vector3 Spot() { return {_numbers.Between(-19, 19), 0, _numbers.Between(-39, 39)}; }

    void AddAgent(int index) {
        Engine::SceneObject& creature = _scene->CreateObject("Agent" + std::to_string(index));
        creature.SetLayer(UnitLayer);
        creature.GetTransform().SetPosition(Spot());
        Engine::NavAgent& agent = creature.AddComponent<Engine::NavAgent>();
        agent.radius = 0.4f;
        agent.speed = _numbers.Between(2.5f, 4.5f);
        agent.stoppingDistance = 0.5f;
        agent.updateRotation = index % 4 == 0; // turning by a slerp: a few, on the spot
        creature.AddComponent<Engine::PhysicsBody>();
        Engine::CapsuleCollider& capsule = creature.AddComponent<Engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.center = {0, 1, 0};
        // Every fifth agent listens, 48 of the 240.
        if (index % 5 == 0) {
            creature.AddComponent<HookDigest>(_hooks);
        }
        agent.SetDestination(Spot());
        _agents.push_back(&agent);
    }

    // Bodies without agents, rolling through the crowd in straight lines.
    void AddBall(int index) {
        Engine::SceneObject& ball = _scene->CreateObject("Ball" + std::to_string(index));
        ball.SetLayer(UnitLayer);
        // The balls start side by side at x = -18, -11, -4, 3, 10 and 17, with their centers one
        // radius above the ground. Their speeds run from 4 to 9, so they meet the crowd at
        // different times.
        ball.GetTransform().SetPosition({-18.0f + 7.0f * static_cast<float>(index), 0.6f, -36});
        ball.AddComponent<Engine::PhysicsBody>().linearVelocity = {0, 0, 4.0f + static_cast<float>(index)};
        ball.AddComponent<Engine::SphereCollider>().radius = 0.6f;
        ball.AddComponent<HookDigest>(_hooks);
    }

    // Colliders switched off and on again, objects deactivated and destroyed, as deaths do.
    void Disturb(int frame) {
        if (frame % 7 == 3) {
            // Picks by frame number and not by a random draw: frame 3 gives 39 % 240 = 39. The
            // result depends on how many agents are left, so destroying one changes later picks.
            Engine::NavAgent& agent = *_agents[static_cast<std::size_t>(frame * 13) % _agents.size()];
            Engine::CapsuleCollider* capsule = agent.GetComponent<Engine::CapsuleCollider>();
            // Toggles, so an agent picked a second time gets its collider back.
            capsule->SetEnabled(!capsule->Enabled());
        }
        if (frame % 11 == 5) {
            Engine::NavAgent& agent = *_agents[static_cast<std::size_t>(frame * 29) % _agents.size()];
            agent.Object().SetActive(!agent.Object().ActiveSelf());
        }
        if (frame % 17 == 8 && _agents.size() > 1) {
            // Leaves at least one agent, because the picks above divide by the list's size. Over
            // 150 frames this happens nine times, first at frame 8 with agent 56.
            const std::size_t victim = static_cast<std::size_t>(frame * 7) % _agents.size();
            _scene->Destroy(_agents[victim]->Object());
            // The pointer must leave the list with its object, as Steer and later picks would
            // follow it. Erasing keeps the others in order, and that order decides which agent
            // gets which random spot.
            _agents.erase(_agents.begin() + static_cast<std::ptrdiff_t>(victim));
        }
    }

    void Steer() {
        for (Engine::NavAgent* agent : _agents) {
            // Agents that are switched off are passed over without a draw. One within its stopping
            // distance counts as arrived.
            if (agent->IsActiveAndEnabled() && agent->RemainingDistance() <= agent->stoppingDistance) {
                agent->SetDestination(Spot());
            }
        }
    }

    SceneFixture _fixture;
    Engine::Scene* _scene;
    Engine::PhysicsWorld* _physics;
    Numbers _numbers;
    Digest _hooks;
    std::vector<Engine::NavAgent*> _agents;
};

std::vector<std::string> Replay() {
    CrowdReplay replay;
    std::vector<std::string> lines;
    for (int frame = 0; frame < Frames; ++frame) {
        lines.push_back(replay.Frame(frame));
    }
    return lines;
}

} // namespace

TEST(CrowdReplay, FindsAndRaisesWhatTheRecordingHolds) {
    const std::vector<std::string> lines = Replay();
    const std::string path = std::string(HORDE_SOURCE_DIR) + ReferenceFile;
    // Only the exact value "1" writes the recording. That run compares nothing and ends as
    // skipped, so it cannot be mistaken for a pass.
    if (const char* write = std::getenv("HORDE_WRITE_REPLAY"); write != nullptr && std::string(write) == "1") {
        std::ofstream out(path);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no recording at " << path;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) {
        recorded.push_back(line);
    }
    // Has to hold before the loop, which reads both lists with the same index.
    ASSERT_EQ(recorded.size(), lines.size()) << path;
    for (std::size_t frame = 0; frame < lines.size(); ++frame) {
        // Stops at the first difference, because the later frames build on this one and would
        // mostly repeat it.
        ASSERT_EQ(lines[frame], recorded[frame]) << "the first frame that differs";
    }
}

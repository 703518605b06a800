/*
 * Builds a crowd scene in the engine and drives one of its systems by hand, a fixed step at a
 * time. With Parts::Colliders the creatures carry capsules, and a frame is Place, StepPhysics,
 * then the queries. Otherwise they carry navigation agents, and a frame is StepNavigation followed
 * by Steer. Starting spots, speeds and destinations come from one shared number generator, so
 * changing the order of the draws changes the crowd.
 */
#include "CrowdField.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

using namespace Engine;

// Counts what a barricade or the finish hears, as the game's own do.
class HeardCount : public Component {
    ENGINE_COMPONENT(HeardCount)
public:
    HeardCount() = default;
    explicit HeardCount(long long& count) : _count(&count) {}
    // Each callback adds one, so a touch that begins, stays for three calls and ends adds 5. For
    // triggers only the entry is counted.
    void OnContactBegin(Collider&) override { ++*_count; }
    void OnContactStay(Collider&) override { ++*_count; }
    void OnContactEnd(Collider&) override { ++*_count; }
    void OnTriggerEnter(Collider&) override { ++*_count; }

private:
    // Points at a counter owned elsewhere, which must outlive the component. The default
    // constructor leaves it null and the hooks do not check, so a component that is to hear
    // contacts needs the other constructor.
    long long* _count = nullptr;
};

// The sine and cosine of 45 degrees, which make a 90 degree turn about the vertical axis: a
// barricade 6 wide and 1 deep then covers 1 by 6.
const Quaternion QuarterTurn{0.0f, 0.70710678f, 0.0f, 0.70710678f};

} // namespace

CrowdField::CrowdField(int creatures, Parts parts) : _app(_platform.Services()) {
    // The registered builder adds nothing, so the scene's objects come from this constructor. The
    // scene has to be loaded before Active is asked for it.
    _app.Scenes().Register({"Benchmarks/Crowd", "Crowd", [](Scene&) {}});
    _app.Scenes().LoadNow("Crowd");
    _scene = _app.Scenes().Active();
    const bool colliders = parts == Parts::Colliders;
    if (colliders) {
        // The box is 1 thick and centred at -0.5, so its top lies at height 0, where the creatures
        // stand.
        Object("Ground", {0, -0.5f, 0}, GroundLayer).AddComponent<BoxCollider>().size = {CrowdFieldLayout::Width, 1,
                                                                                         CrowdFieldLayout::Length};
        // The trigger is 2 deep and centred 1 past the edge, so it begins exactly where the field
        // ends.
        SceneObject& finish = Object("Finish", {0, 1, CrowdFieldLayout::Length * 0.5f + 1.0f}, 0);
        BoxCollider& trigger = finish.AddComponent<BoxCollider>();
        trigger.size = {CrowdFieldLayout::Width, 2, 2};
        trigger.isTrigger = true;
        finish.AddComponent<HeardCount>(_hooks);
    }
    // Both kinds of field get the same barricades with the same box, so walkers plan around the
    // shapes that the colliders touch.
    for (const CrowdFieldLayout::Barricade& spot : CrowdFieldLayout::Barricades()) {
        SceneObject& barricade = Object("Barricade", spot.position, 0);
        if (spot.turned) {
            barricade.GetTransform().SetRotation(QuarterTurn);
        }
        if (colliders) {
            barricade.AddComponent<BoxCollider>().size = {6, 2, 1};
            barricade.AddComponent<HeardCount>(_hooks);
        } else {
            barricade.AddComponent<NavObstacle>().size = {6, 2, 1};
        }
    }
    for (int i = 0; i < creatures; ++i) {
        SceneObject& creature = Object("Creature", Spot(), UnitLayer);
        _creatures.push_back(&creature);
        if (colliders) {
            creature.AddComponent<PhysicsBody>();
            CapsuleCollider& capsule = creature.AddComponent<CapsuleCollider>();
            capsule.radius = CrowdFieldLayout::AgentRadius;
            // Creature positions lie on the ground, so the capsule's centre is raised by 1.
            capsule.center = {0, 1, 0};
        } else {
            NavAgent& agent = creature.AddComponent<NavAgent>();
            agent.radius = CrowdFieldLayout::AgentRadius;
            agent.speed = _numbers.Between(2.5f, 4.5f);
            agent.stoppingDistance = 0.5f;
            agent.SetDestination(Spot());
            _agents.push_back(&agent);
        }
    }
}

SceneObject& CrowdField::Object(const char* name, Vector3 position, int layer) {
    SceneObject& object = _scene->CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return object;
}

// Keeps 1 unit away from each edge: a width of 40 gives x from -19 to 19.
Vector3 CrowdField::Spot() {
    const float halfWidth = CrowdFieldLayout::Width * 0.5f - 1.0f;
    const float halfLength = CrowdFieldLayout::Length * 0.5f - 1.0f;
    return {_numbers.Between(-halfWidth, halfWidth), 0, _numbers.Between(-halfLength, halfLength)};
}

void CrowdField::StepNavigation() { _scene->System<NavigationWorld>().FixedStep(CrowdFieldLayout::FrameDelta); }

// Sends each agent that has arrived to a new spot, so the crowd keeps walking and later steps
// still have work to do. On a collider field there are no agents and nothing happens.
void CrowdField::Steer() {
    for (NavAgent* agent : _agents) {
        if (agent->RemainingDistance() <= agent->stoppingDistance) {
            agent->SetDestination(Spot());
        }
    }
}

// Redirects the first agents in creation order; a count above the crowd size redirects them all.
void CrowdField::Redirect(int count) {
    for (int i = 0; i < count && i < static_cast<int>(_agents.size()); ++i) {
        _agents[static_cast<std::size_t>(i)]->SetDestination(Spot());
    }
}

// The second component of the result holds z, the same layout that Place reads back.
Vector2 CrowdField::GroundPosition(int agent) const {
    const Vector3 at = _creatures[static_cast<std::size_t>(agent)]->GetTransform().Position();
    return {at.x, at.z};
}

void CrowdField::Place(const CrowdTrajectories& trajectories, int frame) {
    // Stops at the smaller of the two counts; creatures beyond the recording stay where they are.
    for (int i = 0; i < trajectories.Agents() && i < static_cast<int>(_creatures.size()); ++i) {
        const Vector2 at = trajectories.At(frame, i);
        _creatures[static_cast<std::size_t>(i)]->GetTransform().SetPosition({at.x, 0.0f, at.y});
    }
}

void CrowdField::StepPhysics() { _scene->System<PhysicsWorld>().FixedStep(CrowdFieldLayout::FrameDelta); }

std::size_t CrowdField::Pairs() const { return _scene->System<PhysicsWorld>().ContactCount(); }

long long CrowdField::ContactHooksHeard() const { return _hooks; }

std::size_t CrowdField::SphereQueries(const std::vector<Vector3>& centers, float radius) {
    PhysicsWorld& physics = _scene->System<PhysicsWorld>();
    std::size_t hits = 0;
    for (const Vector3& center : centers) {
        // The mask keeps the ground and barricades out of the result. _found is reused between
        // calls, and a creature inside two spheres counts twice.
        physics.OverlapSphere(center, radius, LayerMask::Of(UnitLayer), _found);
        hits += _found.size();
    }
    return hits;
}

std::size_t CrowdField::Rays(const std::vector<Vector3>& targets) {
    PhysicsWorld& physics = _scene->System<PhysicsWorld>();
    std::size_t hits = 0;
    // Looks from 30 up and 20 behind the near edge. With a length of 100 the camera is at z -70,
    // and a target at z -50 gives a direction of 30 down and 20 forward, not normalized.
    const Vector3 camera{0, 30, -CrowdFieldLayout::Length * 0.5f - 20.0f};
    for (const Vector3& target : targets) {
        // A ray adds at most one, however many colliders lie along it.
        hits += physics.Raycast({camera, target - camera}).has_value() ? 1 : 0;
    }
    return hits;
}

/*
 * Moves the scene's agents in fixed steps. FixedStep validates the settings, re-reads the
 * obstacles, then lets Walk advance each agent into a Walker entry. Separate and
 * KeepOutOfObstacles correct those entries, and Apply alone writes to the transforms, so no
 * agent's walk depends on who was handled first. _walkers[i] belongs to _agents[i], which is why
 * Compact runs before the entries are filled. An obstacle version number tells Plan whether an
 * agent's stored corners are still good.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Two agents on the very same spot part along a direction of their own.
Vector2 PartingDirection(std::uint32_t index) {
    // The angle depends only on the index, so the same pair parts the same way on every run.
    const float angle = static_cast<float>(index) * 2.39996323f;
    return {std::cos(angle), std::sin(angle)};
}

void TurnTowards(Transform& transform, Vector3 velocity, float maxDegrees) {
    const Quaternion current = transform.Rotation();
    const Vector3 facing = current * Vector3::Forward();
    const float along = facing.x * velocity.x + facing.z * velocity.z;
    const float speed2 = velocity.x * velocity.x + velocity.z * velocity.z;
    // Compares squares to avoid a root: the flat angle between facing and velocity must have a
    // squared cosine of at least 0.999999, which is about 0.06 degrees. `along` must be positive,
    // or walking exactly backwards would pass. A facing tilted up or down goes on to be levelled.
    if (along > 0.0f && along * along >= 0.999999f * speed2 * (facing.x * facing.x + facing.z * facing.z) &&
        std::fabs(facing.y) < 1e-4f) {
        return; // already facing the way it walks, as it mostly is
    }
    const Quaternion target = Quaternion::LookRotation({velocity.x, 0.0f, velocity.z});
    const float angle = Quaternion::Angle(current, target);
    if (angle > 1e-3f) {
        // Slerp takes a fraction of the turn: 14.4 degrees allowed out of 90 gives 0.16, and the
        // cap at 1 stops it from turning past the target.
        transform.SetRotation(Quaternion::Slerp(current, target, std::min(1.0f, maxDegrees / angle)));
    }
}

} // namespace

NavigationWorld::NavigationWorld(Scene& scene) { (void)scene; }

NavigationWorld::~NavigationWorld() {
    // Components unregister before the scene drops its systems; this only guards against misuse.
    for (NavAgent* agent : _agents) {
        if (agent != nullptr) {
            agent->_world = nullptr;
        }
    }
    for (NavObstacle* obstacle : _obstacles) {
        obstacle->_world = nullptr;
    }
}

// Registration --------------------------------------------------------------------------------

void NavigationWorld::Register(NavAgent& agent) {
    agent._world = this;
    agent._slot = static_cast<std::uint32_t>(_agents.size());
    // Corners kept from before may come from another place or another world's obstacles, so a way
    // still wanted is planned anew.
    agent._replan = agent._hasPath;
    _agents.push_back(&agent);
    ++_liveAgents;
}

void NavigationWorld::Unregister(NavAgent& agent) {
    // Leaves a hole instead of erasing, so the other agents' slots and the matching _walkers
    // indices stay valid; Compact removes the holes later.
    _agents[agent._slot] = nullptr;
    agent._world = nullptr;
    --_liveAgents;
}

void NavigationWorld::Register(NavObstacle& obstacle) {
    (void)obstacle.WorldRect(); // a bad size is reported now, by the object that has it
    obstacle._world = this;
    obstacle._slot = static_cast<std::uint32_t>(_obstacles.size());
    _obstacles.push_back(&obstacle);
    ++_liveObstacles;
    _obstaclesChanged = true;
}

void NavigationWorld::Unregister(NavObstacle& obstacle) {
    // Erasing shifts the later obstacles down by one, so their slots must be renumbered before the
    // next Unregister uses them.
    _obstacles.erase(_obstacles.begin() + obstacle._slot);
    for (std::size_t i = obstacle._slot; i < _obstacles.size(); ++i) {
        _obstacles[i]->_slot = static_cast<std::uint32_t>(i);
    }
    obstacle._world = nullptr;
    --_liveObstacles;
    _obstaclesChanged = true;
}

void NavigationWorld::Compact() {
    const std::size_t holes = _agents.size() - _liveAgents;
    // Compacts only with at least 32 holes that make up a quarter of the list, so the renumbering
    // is rare: 40 holes in 200 entries stay, 50 are removed.
    if (holes < 32 || holes * 4 < _agents.size()) {
        return;
    }
    std::erase(_agents, nullptr);
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        _agents[i]->_slot = static_cast<std::uint32_t>(i);
    }
}

// Ways ----------------------------------------------------------------------------------------

void NavigationWorld::RefreshObstacles() {
    _rects.clear();
    for (const NavObstacle* obstacle : _obstacles) {
        _rects.push_back(obstacle->WorldRect());
    }
    // Obstacles are re-read every step, but the version goes up only when a footprint really
    // differs. Raising it each time would make every walking agent plan again in every step.
    if (_rects != _planner.Obstacles()) {
        _planner.SetObstacles(_rects);
        ++_obstacleVersion;
    }
    _obstaclesChanged = false;
}

void NavigationWorld::Plan(const NavAgent& agent, Vector2 from) {
    // Serves queries made between steps after an obstacle came or went. An obstacle that merely
    // moved is noticed at the next FixedStep, which always refreshes.
    if (_obstaclesChanged) {
        RefreshObstacles();
    }
    if (!agent._replan && agent._plannedFor == _obstacleVersion) {
        return;
    }
    // The way is planned from the corrected start, since pushing or warping can leave an agent
    // inside a widened obstacle. The corners are written through a const agent because those
    // fields are mutable.
    const Vector2 start = _planner.KeepOut(from, agent.radius);
    const Vector2 goal = _planner.Goal({agent._destination.x, agent._destination.z}, start, agent.radius);
    _planner.Plan(start, goal, agent.radius, agent._corners);
    agent._replan = false;
    agent._plannedFor = _obstacleVersion;
}

// Stepping ------------------------------------------------------------------------------------

void NavigationWorld::FixedStep(float fixedDelta) {
    Compact();
    // All settings are checked before anyone moves, so a throw here leaves every transform as it
    // was.
    for (const NavAgent* agent : _agents) {
        if (agent != nullptr) {
            agent->Validate();
        }
    }
    RefreshObstacles();
    _walkers.resize(_agents.size());
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        NavAgent* agent = _agents[i];
        Walker& walker = _walkers[i];
        if (agent == nullptr) {
            // Resets what an earlier step left in this entry; the zero radius keeps it from
            // counting towards the widest agent in Separate.
            walker = Walker{};
            continue;
        }
        walker.start = agent->GroundPosition();
        walker.radius = agent->radius;
        walker.position = Walk(*agent, walker.start, fixedDelta);
        // Taken after Walk, which has just set the velocity, so an agent that has arrived or was
        // stopped counts as standing when pairs are pushed apart.
        walker.walking = agent->_velocity.SqrLength() > 0.0f;
    }
    Separate();
    KeepOutOfObstacles();
    Apply(fixedDelta);
}

// Along the way with the speed the brakes allow: at most the speed that can still stop in time.
Vector2 NavigationWorld::Walk(NavAgent& agent, Vector2 from, float fixedDelta) {
    if (!agent._hasPath || agent._stopped || agent.speed <= 0.0f) {
        agent._velocity = {};
        agent._currentSpeed = 0.0f;
        return from;
    }
    Plan(agent, from);
    std::vector<Vector2>& corners = agent._corners;
    // A corner is passed as soon as the next one can be seen.
    while (corners.size() > 1 && _planner.Clear(from, corners[1], agent.radius)) {
        corners.erase(corners.begin());
    }
    float remaining = 0.0f;
    Vector2 at = from;
    for (const Vector2 corner : corners) {
        remaining += Vector2::Distance(at, corner);
        at = corner;
    }
    const float toStop = remaining - agent.stoppingDistance;
    if (toStop <= 1e-5f) {
        agent._velocity = {};
        agent._currentSpeed = 0.0f;
        return from;
    }
    // The last term is the speed from which braking at `acceleration` just covers toStop. With
    // acceleration 40 and 0.05 units left it is sqrt(4) = 2 units per second; from rest, a step of
    // 0.02 seconds allows only 0.8.
    const float speed = std::min({agent.speed, agent._currentSpeed + agent.acceleration * fixedDelta,
                                  std::sqrt(2.0f * agent.acceleration * toStop)});
    const float step = std::min(speed * fixedDelta, toStop);
    Vector2 position = from;
    float left = step;
    // Spends the step across corners: with 0.1 to go and a corner 0.04 away, the agent reaches it,
    // drops it and uses the other 0.06 towards the next. The last corner is kept, as it is the
    // goal the remaining distance is measured to.
    while (left > 0.0f && !corners.empty()) {
        const Vector2 delta = corners.front() - position;
        const float length = delta.Length();
        if (length > left) {
            position += delta * (left / length);
            break;
        }
        position = corners.front();
        left -= length;
        if (corners.size() == 1) {
            break;
        }
        corners.erase(corners.begin());
    }
    const Vector2 moved = (position - from) / fixedDelta;
    agent._velocity = {moved.x, 0.0f, moved.y};
    // Uses the length walked along the way, not the straight displacement behind _velocity, which
    // is shorter round a corner; otherwise each corner would cost the agent speed.
    agent._currentSpeed = step / fixedDelta;
    return position;
}

void NavigationWorld::Separate() {
    float widest = 0.0f;
    for (const Walker& walker : _walkers) {
        widest = std::max(widest, walker.radius);
    }
    if (widest <= 0.0f) {
        return;
    }
    // Agents are filed by their centres in cells as wide as the farthest reach of a pair.
    const float margin = widest * NeighbourMargin;
    // With a widest radius of 0.5 the margin is 0.125 and a cell is 1.125 wide.
    _cells.Begin(2.0f * widest + margin);
    for (std::uint32_t i = 0; i < _walkers.size(); ++i) {
        const Walker& w = _walkers[i];
        if (_agents[i] != nullptr && w.radius > 0.0f) {
            _cells.Add(i, w.position.x, w.position.y);
        }
    }
    _cells.End();
    // The pairs are gathered once and reused in every pass; the margin takes in those that are
    // still apart but may be pushed together by an earlier pair.
    FindNeighbours(widest, margin);
    // Pairs are settled one after another, so one pass leaves some overlap in a dense crowd.
    for (int pass = 0; pass < SeparationPasses; ++pass) {
        for (const NeighbourPair& pair : _neighbours) {
            PushApart(pair.a, pair.b);
        }
    }
}

// Pairs close enough that pushing within this step could make them overlap.
void NavigationWorld::FindNeighbours(float widest, float margin) {
    _neighbours.clear();
    for (std::uint32_t i = 0; i < _walkers.size(); ++i) {
        const Walker& self = _walkers[i];
        if (_agents[i] == nullptr || self.radius <= 0.0f) {
            continue;
        }
        // The other radius is at most `widest`, so this search reaches every possible partner; the
        // exact test with the real radii follows inside.
        _cells.ForEachNear(self.position.x, self.position.y, self.radius + widest + margin, [&](std::uint32_t j) {
            // Each pair turns up from both sides, and an agent may find itself; keeping only j
            // above i lists a pair once.
            if (j <= i) {
                return;
            }
            const Walker& other = _walkers[j];
            const float near = self.radius + other.radius + margin;
            const Vector2 d = other.position - self.position;
            if (Vector2::Dot(d, d) < near * near) {
                _neighbours.push_back({i, j});
            }
        });
    }
}

// One that walks gives way to one that stands; two alike share the push.
void NavigationWorld::PushApart(std::uint32_t i, std::uint32_t j) {
    Walker& a = _walkers[i];
    Walker& b = _walkers[j];
    const float reach = a.radius + b.radius;
    const Vector2 d = b.position - a.position;
    const float distance2 = Vector2::Dot(d, d);
    if (distance2 >= reach * reach) {
        return;
    }
    const float distance = std::sqrt(distance2);
    const Vector2 normal = distance > 1e-6f ? d / distance : PartingDirection(i);
    const float overlap = reach - distance;
    // Two radii of 0.5 at distance 0.8 overlap by 0.2. If both walk or both stand, each moves 0.1;
    // if only a walks, it moves the full 0.2 and b stays.
    const float shareA = a.walking == b.walking ? 0.5f : (a.walking ? 1.0f : 0.0f);
    a.position -= normal * (overlap * shareA);
    b.position += normal * (overlap * (1.0f - shareA));
}

// Comes after Separate because a push between agents can drive one of them into an obstacle.
void NavigationWorld::KeepOutOfObstacles() {
    if (_planner.Obstacles().empty()) {
        return;
    }
    for (std::size_t i = 0; i < _walkers.size(); ++i) {
        if (_agents[i] != nullptr) {
            _walkers[i].position = _planner.KeepOut(_walkers[i].position, _walkers[i].radius);
        }
    }
}

void NavigationWorld::Apply(float fixedDelta) {
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        NavAgent* agent = _agents[i];
        if (agent == nullptr) {
            continue;
        }
        const Walker& walker = _walkers[i];
        Transform& transform = agent->GetTransform();
        // A transform is written only if the agent ended somewhere else than it started, so
        // standing agents leave theirs untouched.
        if (!(walker.position == walker.start)) {
            const float height = transform.Position().y;
            transform.SetPosition({walker.position.x, height, walker.position.y});
        }
        // _velocity holds the walk alone, without the pushes, so a standing agent that is shoved
        // aside does not turn.
        if (agent->updateRotation && agent->_velocity.SqrLength() > 1e-6f) {
            TurnTowards(transform, agent->_velocity, agent->angularSpeed * fixedDelta);
        }
    }
}

} // namespace Engine

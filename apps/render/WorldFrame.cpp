/*
 * Flattens the scene tree into the lists a frame is drawn from: shape instances grouped by mesh
 * kind and opacity, ground shadows, and particle sources. CollectWorld empties the frame and
 * starts a Collector at each root; Visit then goes down the tree, carrying the world matrix, the
 * nearest renderer and the current particle holder. These are passed by value, so what one branch
 * finds does not leak into its siblings. The scene itself is only read.
 */
#include "apps/render/WorldFrame.h"

#include "apps/render/MeshGeometry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/visual/MeshShape.h"
#include "game/combat/MonoEntity.h"
#include "game/combat/SkinnedMeshRenderer.h"
#include "game/effects/MonoParticles.h"

#include <cmath>

namespace {

// Lifts a shadow off the ground so it does not flicker into it.
constexpr float ShadowLift = 0.02f;
// The shadow reaches a little past the creature's steering radius.
constexpr float ShadowPerRadius = 1.5f;
// For a creature without a navigation agent to take a radius from.
constexpr float DefaultShadowRadius = 0.6f;

// The nearest creature renderer above a shape, read once per object.
struct MaterialSource {
    const SkinnedMeshRenderer* renderer = nullptr;
};

Engine::Color ShapeColor(const Engine::MeshShape& shape, const MaterialSource& source) {
    // A negative index, or no renderer above, leaves the shape its own colour; so does a slot for
    // which the renderer gives no material.
    if (shape.material < 0 || source.renderer == nullptr) {
        return shape.color;
    }
    // The renderer's own copies once effects made them: the hit flash tints those.
    const Material* material = source.renderer->MaterialAt(static_cast<std::size_t>(shape.material));
    return material != nullptr ? material->color : shape.color;
}

// The length of one of the first three columns is the scale along that local axis, whatever the
// rotation.
float ColumnLength(const Engine::Matrix4& m, int column) {
    return std::sqrt(m.At(0, column) * m.At(0, column) + m.At(1, column) * m.At(1, column) +
                     m.At(2, column) * m.At(2, column));
}

class Collector {
public:
    explicit Collector(WorldFrame& frame) : _frame(frame) {}

    void Visit(const Engine::SceneObject& object, const Engine::Matrix4& parentWorld, MaterialSource material,
               long particle) {
        // Returning here skips the children too, so an inactive or destroyed object hides its
        // whole subtree.
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        // The parent stands on the left, so a point goes through the object's own transform first
        // and then through its ancestors'.
        const Engine::Matrix4 world = parentWorld * LocalMatrix(object);
        if (const auto* renderer = object.GetComponent<SkinnedMeshRenderer>()) {
            // Replaces the one inherited from above, for this object's shapes and everything below
            // it.
            material = {renderer};
        }
        for (const auto& component : object.Components()) {
            if (!component->Enabled() || component->IsDestroyed()) {
                continue;
            }
            if (const auto* shape = dynamic_cast<const Engine::MeshShape*>(component.get())) {
                AddShape(*shape, world, material, particle);
            } else if (const auto* holder = dynamic_cast<const MonoParticles*>(component.get())) {
                // An index, not a pointer, because later push_backs may move the elements. From
                // here on it also replaces an outer holder, but shapes listed earlier on this
                // object still count towards the outer one.
                particle = static_cast<long>(_frame.particles.size());
                // White stands until a shape below the holder supplies a colour.
                _frame.particles.push_back({holder, Translation(world), Engine::Color::White()});
                _particleColored.push_back(false);
            } else if (const auto* entity = dynamic_cast<const Core::Scripts::Entities::MonoEntity*>(component.get())) {
                AddShadow(*entity, world);
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.GetChild(i), world, material, particle);
        }
    }

private:
    static Engine::Vector3 Translation(const Engine::Matrix4& m) { return {m.At(0, 3), m.At(1, 3), m.At(2, 3)}; }

    void AddShape(const Engine::MeshShape& shape, const Engine::Matrix4& world, const MaterialSource& material,
                  long particle) {
        const Engine::Color color = ShapeColor(shape, material);
        const ShapeScale scale = ScaleForShape(shape.shape, shape.size);
        ShapeInstance instance;
        // The offset is applied first, in the object's local space, so it turns and scales along
        // with the object.
        instance.model = (world * Engine::Matrix4::Translation(shape.center)).elements;
        instance.scale = {scale.axes.x, scale.axes.y, scale.axes.z, scale.stretch};
        instance.color = {color.r, color.g, color.b, color.a};
        _frame.Add(shape.shape, instance);
        // The first shape visited under a holder sets its burst's colour; later ones leave it
        // alone. A particle of -1 means there is no holder above.
        if (particle >= 0 && !_particleColored[static_cast<std::size_t>(particle)]) {
            _frame.particles[static_cast<std::size_t>(particle)].color = color;
            _particleColored[static_cast<std::size_t>(particle)] = true;
        }
    }

    void AddShadow(const Core::Scripts::Entities::MonoEntity& entity, const Engine::Matrix4& world) {
        if (entity.IsDead()) {
            return;
        }
        const Engine::NavAgent* agent = entity.navAgent.Get();
        // An agent radius of 0.4 gives 0.6; if the object is at half its size, the scale below
        // brings the shadow to 0.3.
        const float radius = agent != nullptr ? agent->radius * ShadowPerRadius : DefaultShadowRadius;
        // Follows the pop-in: a creature growing from nothing grows its shadow too.
        const float scale = (ColumnLength(world, 0) + ColumnLength(world, 2)) * 0.5f;
        const Engine::Vector3 at = Translation(world);
        _frame.shadows.push_back({at.x, at.y + ShadowLift, at.z, radius * scale});
    }

    WorldFrame& _frame;
    // Runs parallel to the frame's particles, one flag for each, so the frame has to be empty when
    // the Collector is made.
    std::vector<bool> _particleColored;
};

} // namespace

void WorldFrame::Clear() {
    // The groups are emptied one by one instead of being replaced, and clear() keeps their
    // capacity, so later frames can fill them without allocating again.
    for (auto& group : opaque) {
        group.clear();
    }
    for (auto& group : translucent) {
        group.clear();
    }
    shadows.clear();
    particles.clear();
}

void WorldFrame::Add(Engine::MeshKind kind, const ShapeInstance& instance) {
    // Alpha decides the group: exactly 1 is opaque, 0.99 already translucent. A kind beyond the
    // groups makes at() throw.
    auto& groups = instance.color[3] < 1.0f ? translucent : opaque;
    groups.at(static_cast<std::size_t>(kind)).push_back(instance);
}

std::size_t WorldFrame::ShapeCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < KindCount; ++i) {
        count += opaque[i].size() + translucent[i].size();
    }
    return count;
}

// Scale applies first, then rotation, then translation. With scale 2, no rotation and position (5,
// 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
Engine::Matrix4 LocalMatrix(const Engine::SceneObject& object) {
    const Engine::Transform& transform = object.GetTransform();
    return Engine::Matrix4::Translation(transform.LocalPosition()) *
           Engine::Matrix4::Rotation(transform.LocalRotation()) * Engine::Matrix4::Scale(transform.LocalScale());
}

void CollectWorld(const Engine::Scene& scene, WorldFrame& frame) {
    frame.Clear();
    Collector collector(frame);
    for (const Engine::SceneObject* root : scene.Roots()) {
        collector.Visit(*root, Engine::Matrix4::Identity(), {}, -1);
    }
}

#pragma once

#include "apps/render/ShapeInstance.h"
#include "engine/camera/Matrix4.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/visual/MeshKind.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine
class MonoParticles;

// An active particle holder seen this frame, with the colour of its first shown shape.
struct ParticleSource {
    const MonoParticles* holder = nullptr;
    Engine::Vector3 position;
    Engine::Color color = Engine::Color::White();
};

// Everything one frame draws, read from the scene and grouped by mesh kind, so each group is one
// instanced draw call. Translucent shapes (alpha below 1) are kept apart: they are drawn after the
// solid ones, blended.
struct WorldFrame {
    static constexpr std::size_t KindCount = 5;

    std::array<std::vector<ShapeInstance>, KindCount> opaque;
    std::array<std::vector<ShapeInstance>, KindCount> translucent;
    std::vector<ShadowBlob> shadows;
    std::vector<ParticleSource> particles;

    void Clear();
    void Add(Engine::MeshKind kind, const ShapeInstance& instance);
    std::size_t ShapeCount() const;
};

// The object's local matrix: translation, then rotation, then scale, as the engine composes it.
Engine::Matrix4 LocalMatrix(const Engine::SceneObject& object);

// Reads every active object of the scene: enabled MeshShapes (coloured by their own colour or by
// the material of the nearest creature renderer above them, white while that renderer's flash
// runs), a shadow under every living creature and the active particle holders. Never writes to
// the scene.
void CollectWorld(const Engine::Scene& scene, WorldFrame& frame);

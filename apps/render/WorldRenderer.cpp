/*
 * Turns a scene into OpenGL draw calls in a fixed order: clear, solid shapes, shadows, translucent
 * shapes. Draw picks the camera, has CollectWorld fill the WorldFrame, passes the particle sources
 * to the particle clock and hands over to DrawShapes. DrawShapes packs both sets of groups into
 * one instance buffer, and a running offset tells each draw call where its group begins. Gpu owns
 * the buffers, vertex arrays and programs, so it must be built and destroyed with the context
 * current. The passes share GL state, so each restores what the next relies on.
 */
#include "apps/render/WorldRenderer.h"

#include "apps/gl/GlHeaders.h"
#include "apps/gl/GlProgram.h"
#include "apps/render/MeshGeometry.h"
#include "apps/render/ParticleBurst.h"
#include "apps/render/WorldFrame.h"
#include "apps/render/WorldLighting.h"
#include "apps/render/WorldShaders.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Peak alpha of a shadow. The fragment shader keeps it up to 0.35 of the radius and fades to 0 at
// the rim, so halfway between, at 0.675, the alpha is 0.225.
constexpr float ShadowStrength = 0.45f;

// Constructor and draw loop tie these together by position: entry i becomes meshes[i], which draws
// group i of the frame. Draw finds the sphere group by the numeric value of MeshKind::Sphere, so
// the order here has to follow the enum's values.
constexpr std::array<Engine::MeshKind, WorldFrame::KindCount> Kinds = {
    Engine::MeshKind::Box, Engine::MeshKind::Sphere, Engine::MeshKind::Capsule, Engine::MeshKind::Cylinder,
    Engine::MeshKind::Plane};

// A unit mesh in GPU buffers, with its vertex array.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

GpuMesh Upload(const MeshGeometry& mesh) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // Position, normal and cap value are interleaved, starting at bytes 0, 12 and 24 of each
    // vertex. Locations 0 to 2 match the shape vertex shader.
    const GLsizei stride = MeshGeometry::FloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // The index buffer binding belongs to the vertex array, so it has to be made while that array
    // is bound and left in place until it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return gpu;
}

void Release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
}

// Points the instance attributes (3 to 8) of the bound vertex array at `first` in the bound
// instance buffer.
void PointInstances(std::size_t first) {
    const GLsizei stride = sizeof(ShapeInstance);
    const std::size_t base = first * sizeof(ShapeInstance);
    // Six vec4 attributes: four matrix columns, the scale and the colour. With i = 2, location 5
    // starts 32 bytes into the instance, at the third matrix column.
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint location = 3 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
}

// orthographicSize sets the height and the aspect ratio widens it: size 5 at aspect 2 passes 10
// and 5.
Engine::Matrix4 Projection(const Engine::Camera& camera, float aspect) {
    camera.Validate();
    if (camera.IsOrthographic()) {
        return Engine::Matrix4::Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, camera.nearClip,
                                             camera.farClip);
    }
    return Engine::Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
}

} // namespace

struct WorldRenderer::Gpu {
    GlProgram shapes{"world shapes", WorldShaders::ShapeVertex, WorldShaders::ShapeFragment};
    GlProgram shadows{"world shadows", WorldShaders::ShadowVertex, WorldShaders::ShadowFragment};
    std::array<GpuMesh, WorldFrame::KindCount> meshes{};
    GLuint instanceBuffer = 0;
    GLuint shadowArray = 0;
    GLuint shadowCorners = 0;
    GLuint shadowBuffer = 0;
    WorldFrame frame;
    ParticleClock particleClock;
    std::vector<ShapeInstance> upload;
    Engine::Handle<Engine::Camera> camera;
    int drawCalls = 0;

    Gpu() {
        for (std::size_t i = 0; i < Kinds.size(); ++i) {
            meshes[i] = Upload(MakeMesh(Kinds[i]));
        }
        glGenBuffers(1, &instanceBuffer);
        glGenBuffers(1, &shadowBuffer);
        glGenBuffers(1, &shadowCorners);
        glGenVertexArrays(1, &shadowArray);
        glBindVertexArray(shadowArray);
        // Corners run around the quad in triangle fan order. The vertex shader scales them by the
        // blob's w and lays them flat in x and z, so w is the disc's radius.
        const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
        glBindBuffer(GL_ARRAY_BUFFER, shadowCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
        glEnableVertexAttribArray(1);
        // The pointer stays attached to shadowBuffer, so DrawShadows can refill that buffer
        // without setting it again.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob), nullptr);
        glVertexAttribDivisor(1, 1);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
    ~Gpu() {
        for (GpuMesh& mesh : meshes) {
            Release(mesh);
        }
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &shadowBuffer);
        glDeleteBuffers(1, &shadowCorners);
        glDeleteVertexArrays(1, &shadowArray);
    }

    // The cached main camera while it still qualifies, else a fresh search.
    Engine::Camera* MainCamera(const Engine::Scene& scene) {
        Engine::Camera* kept = camera.Get();
        // A camera that is gone, belongs to another scene, was disabled or lost its tag is
        // dropped. When the search finds none, null is cached and the next frame searches again.
        if (kept == nullptr || &kept->GetScene() != &scene || !kept->Enabled() || !kept->Object().ActiveInHierarchy() ||
            kept->Object().Tag() != Engine::Camera::MainCameraTag) {
            kept = Engine::Camera::Main(scene);
            camera = kept;
        }
        return kept;
    }

    // Draws one instanced group per mesh kind from `groups`, whose instances start at `first`
    // in the instance buffer.
    void DrawGroups(const std::array<std::vector<ShapeInstance>, WorldFrame::KindCount>& groups, std::size_t& first) {
        // Empty groups cost no draw call and do not move first. Opaque groups of 3, 0, 2, 0 and 1
        // start at 0, 3 and 5, and leave first at 6 for the translucent pass.
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].empty()) {
                continue;
            }
            glBindVertexArray(meshes[i].vertexArray);
            // OpenGL ES 3.0 has no base instance argument, so the attributes are aimed at the
            // group's first instance before each draw.
            PointInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, meshes[i].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(groups[i].size()));
            ++drawCalls;
            first += groups[i].size();
        }
    }

    void DrawShapes(const Engine::Matrix4& viewProjection) {
        upload.clear();
        // The order must match the two DrawGroups calls below: opaque groups first, then
        // translucent, each by mesh kind.
        for (const auto* groups : {&frame.opaque, &frame.translucent}) {
            for (const auto& group : *groups) {
                upload.insert(upload.end(), group.begin(), group.end());
            }
        }
        if (upload.empty()) {
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(ShapeInstance)), upload.data(),
                     GL_STREAM_DRAW);
        glUseProgram(shapes.Id());
        glUniformMatrix4fv(shapes.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
        const Engine::Vector3 light = WorldLighting::TowardLight();
        glUniform3f(shapes.Uniform("uTowardLight"), light.x, light.y, light.z);
        glUniform1f(shapes.Uniform("uAmbient"), WorldLighting::Ambient);
        glUniform1f(shapes.Uniform("uDiffuse"), WorldLighting::Diffuse);
        std::size_t first = 0;
        DrawGroups(frame.opaque, first);
        // Shadows lie on the solid ground, under what is see-through.
        DrawShadows(viewProjection);
        // DrawShadows may have switched programs. The uniforms set above are still held by this
        // one.
        glUseProgram(shapes.Id());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so solid shapes hide what is behind them, but translucent ones do
        // not block each other.
        glDepthMask(GL_FALSE);
        DrawGroups(frame.translucent, first);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    void DrawShadows(const Engine::Matrix4& viewProjection) {
        if (frame.shadows.empty()) {
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.shadows.size() * sizeof(ShadowBlob)),
                     frame.shadows.data(), GL_STREAM_DRAW);
        glUseProgram(shadows.Id());
        glUniformMatrix4fv(shadows.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
        glUniform1f(shadows.Uniform("uStrength"), ShadowStrength);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Flat quads are drawn whichever way their corners wind, so no corner order can get them
        // culled.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(shadowArray);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
        ++drawCalls;
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // PointInstances reads from whichever buffer is bound, so the translucent pass would take
        // its instances from the shadow blobs without this.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    }
};

WorldRenderer::WorldRenderer() : _gpu(std::make_unique<Gpu>()) {}

WorldRenderer::~WorldRenderer() = default;

int WorldRenderer::LastDrawCalls() const { return _gpu->drawCalls; }

void WorldRenderer::Draw(Engine::Scene& scene, const Viewport& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) {
        throw std::invalid_argument("world viewport " + std::to_string(viewport.width) + " x " +
                                    std::to_string(viewport.height) + " is empty");
    }
    Gpu& gpu = *_gpu;
    gpu.drawCalls = 0;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear ignores the viewport but obeys the scissor box, which keeps the background inside
    // the viewport.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    const Engine::Camera* camera = gpu.MainCamera(scene);
    const Engine::Color background = camera != nullptr ? camera->backgroundColor : Engine::Color::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (camera == nullptr) {
        return;
    }
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    const Engine::Matrix4 viewProjection = Projection(*camera, aspect) * camera->ViewMatrix();

    CollectWorld(scene, gpu.frame);
    // The bursts share the translucent sphere group, so this must come after CollectWorld and
    // before DrawShapes packs the groups for upload.
    auto& bursts = gpu.frame.translucent[static_cast<std::size_t>(Engine::MeshKind::Sphere)];
    gpu.particleClock.Update(gpu.frame.particles, scene.App().GetTime().RealTimeSinceStartup(), bursts);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's world is left-handed (z forward) and the view mirrors it, so faces wound
    // counter-clockwise in world space arrive clockwise on screen.
    glFrontFace(GL_CW);
    gpu.DrawShapes(viewProjection);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

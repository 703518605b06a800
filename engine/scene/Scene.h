#pragma once

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/ServiceContainer.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Application;
class CloneMap;

// A loaded scene: it owns every scene object, component, routine, tween, system and its
// service container. Building adds objects without running any hook; Start() starts the
// container and then creates and enables the components of active objects; RunFrame() runs
// steps 2 to 8 of the frame; Teardown() (or destruction) takes it all down in a fixed order:
// container teardown steps, tweens and routines killed without completion, OnDisabled and
// OnDestroyed, objects freed, services released.
class Scene {
public:
    Scene(Application& app, std::string name, std::string path = {});
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    Application& App() const { return *_app; }
    bool Started() const { return _started; }
    // True from the first step of Teardown(): hooks that react to others going can skip work.
    bool IsTearingDown() const { return _tearingDown; }
    // Grows whenever an object of this scene gains a component listening to a contact hook it
    // did not listen to before, so that a cached set of listeners can tell it is out of date.
    std::uint64_t ContactListenersRevision() const { return _contactListenersRevision; }

    // Objects. A new object is active; with a parent it goes last among its children.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies `source` (a template or a live object) with its components and children. The copy
    // keeps the source's local values and active flag, placed under `parent` (null: a root).
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    // The same, with the copy's own active flag set to `active` before any hook runs
    // (pools make their instances inactive, so they get no hook until taken).
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent, bool active);
    // Keeps a template for the life of the scene; templates are not part of the hierarchy.
    SceneObject& AdoptTemplate(std::unique_ptr<SceneObject> templateRoot);
    // Destroyed at the end of this frame, or of the frame in which `delaySeconds` of scaled
    // time have passed. Never in the middle of a call chain.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);

    std::vector<SceneObject*> Roots() const;
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;

    // Finds components anywhere in the scene hierarchy, depth first in child order.
    // Components of inactive objects are found only with includeInactive.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : _root->_children) {
            if (includeInactive || root->ActiveInHierarchy()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : _root->_children) {
            if (includeInactive || root->ActiveInHierarchy()) {
                for (T* component : root->GetComponentsInChildren<T>(includeInactive)) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }

    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    ServiceContainer& Container() { return _container; }

    // The scene's world service of type T, created on first use.
    template <class T>
    T& System() {
        const auto it = _systemsByType.find(std::type_index(typeid(T)));
        if (it != _systemsByType.end()) {
            return static_cast<T&>(*it->second);
        }
        auto system = std::make_unique<T>(*this);
        T& created = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return created;
    }
    template <class T>
    T* FindSystem() const {
        const auto it = _systemsByType.find(std::type_index(typeid(T)));
        return it != _systemsByType.end() ? static_cast<T*>(it->second) : nullptr;
    }

    void Start();
    void RunFrame(int fixedSteps, float deltaTime, float unscaledDeltaTime);
    void Teardown();

    // Counts for tests and diagnostics.
    std::size_t ObjectCount() const;
    std::size_t RunningComponentCount() const { return _frameList.size() - _frameHoles; }

private:
    friend class SceneObject;
    friend class Component;

    void SyncTree(SceneObject& object);
    void SyncComponent(Component& component);
    void StartRunning(Component& component);
    void StopRunning(Component& component);
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, CloneMap& map,
                                                 std::vector<Component*>& copies);
    void AdoptTree(SceneObject& object);
    std::vector<SceneSystem*> SystemsSnapshot() const;
    void RunFirstFrames();
    void RunFrameHooks();
    void CompactFrameList();
    void FlushDestroys();
    void DestroyNow(SceneObject& object);
    void ShutDownTree(SceneObject& object);
    void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);

    Application* _app;
    std::string _name;
    std::string _path;
    bool _started = false;
    bool _tornDown = false;
    bool _tearingDown = false;
    std::uint64_t _contactListenersRevision = 0;
    ServiceContainer _container;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::unique_ptr<SceneObject> _root;
    std::vector<std::unique_ptr<SceneObject>> _templates;
    std::vector<Component*> _frameList;
    std::size_t _frameHoles = 0;
    std::vector<Handle<Component>> _firstFramePending;
    std::vector<Handle<SceneObject>> _destroyQueue;
    struct DelayedDestroy {
        Handle<SceneObject> object;
        float dueTime;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
};

} // namespace Engine

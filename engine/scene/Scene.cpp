/*
 * Builds a scene's object tree, drives component hooks frame by frame and takes it all down again.
 * Objects hang under one hidden root; SyncTree and SyncComponent turn their flags (active,
 * enabled, started) into hooks, so other methods change state first and sync afterwards. Running
 * components sit in _frameList, where a stopped one leaves a null hole until compaction. Hooks may
 * change the scene while it is being walked, so destruction is queued and flushed at the end of
 * RunFrame.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Application.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneInstaller.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Scene::Scene(Application& app, std::string name, std::string path)
    : _app(&app), _name(std::move(name)), _path(std::move(path)), _root(std::make_unique<SceneObject>("<scene>")) {
    _root->_isSceneRoot = true;
    _root->_scene = this;
}

Scene::~Scene() { Teardown(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (_tornDown) {
        throw std::logic_error("scene \"" + _name + "\" is torn down: cannot create \"" + name + "\"");
    }
    if (parent != nullptr && parent->_scene != this) {
        throw std::invalid_argument("parent \"" + parent->Path() + "\" is not an object of scene \"" + _name + "\"");
    }
    auto object = std::make_unique<SceneObject>(std::move(name));
    object->_scene = this;
    SceneObject& created = *object;
    SceneObject& target = parent != nullptr ? *parent : *_root;
    target.AttachChild(std::move(object), target._children.size());
    return created;
}

SceneObject& Scene::Instantiate(const SceneObject& source, SceneObject* parent) {
    return Instantiate(source, parent, source.ActiveSelf());
}

// The order is strict: the tree is copied while it has no scene, so AddComponent runs no hook, and
// the sync comes only once flag, references, scene and parent are set. Attaching after copying
// also lets an object be copied under itself without the copy being copied again.
SceneObject& Scene::Instantiate(const SceneObject& source, SceneObject* parent, bool active) {
    if (parent != nullptr && parent->_scene != this) {
        throw std::invalid_argument("parent \"" + parent->Path() + "\" is not an object of scene \"" + _name + "\"");
    }
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<SceneObject> copy = CopyTree(source, map, copies);
    copy->_activeSelf = active;
    // Remapping waits for the full tree, because a component may refer to something copied later
    // than itself.
    for (Component* component : copies) {
        component->RemapReferences(map);
    }
    AdoptTree(*copy);
    SceneObject& created = *copy;
    SceneObject& target = parent != nullptr ? *parent : *_root;
    target.AttachChild(std::move(copy), target._children.size());
    SyncTree(created);
    return created;
}

std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& source, CloneMap& map,
                                             std::vector<Component*>& copies) {
    auto copy = std::make_unique<SceneObject>(source.Name());
    copy->_tag = source._tag;
    copy->_layer = source._layer;
    copy->_activeSelf = source._activeSelf;
    copy->_transform.CopyLocalValues(source._transform);
    map.AddObject(&source, copy.get());
    for (const auto& component : source._components) {
        std::unique_ptr<Component> cloned = component->Clone();
        map.AddComponent(component.get(), cloned.get());
        copies.push_back(&copy->AddComponent(std::move(cloned)));
    }
    for (const auto& child : source._children) {
        copy->AttachChild(CopyTree(*child, map, copies), copy->_children.size());
    }
    return copy;
}

void Scene::AdoptTree(SceneObject& object) {
    object._scene = this;
    for (const auto& child : object._children) {
        AdoptTree(*child);
    }
}

// A template keeps a null _scene, so adding components to it or switching it on runs no hook, and
// Destroy() refuses it.
SceneObject& Scene::AdoptTemplate(std::unique_ptr<SceneObject> templateRoot) {
    if (!templateRoot || templateRoot->_scene != nullptr || templateRoot->_parent != nullptr) {
        throw std::invalid_argument("scene \"" + _name + "\": only a free-standing object tree can become a template");
    }
    _templates.push_back(std::move(templateRoot));
    return *_templates.back();
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (object._scene != this || object._isSceneRoot) {
        throw std::invalid_argument("object \"" + object.Path() + "\" is not an object of scene \"" + _name + "\"");
    }
    // A zero or negative delay goes straight to the queue. A delay of 0.5 asked for at scene time
    // 2.0 is due at 2.5.
    if (delaySeconds > 0.0f) {
        _delayedDestroys.push_back({Handle<SceneObject>(object), _app->GetTime().SinceSceneStart() + delaySeconds});
    } else {
        _destroyQueue.emplace_back(object);
    }
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_root->_children.size());
    for (const auto& root : _root->_children) {
        roots.push_back(root.get());
    }
    return roots;
}

namespace {
// Tests a child before its own children, and those before the next sibling. The start node is not
// tested, which keeps the hidden root out of results, and an inactive child hides its whole
// subtree unless includeInactive is set.
template <class Predicate>
SceneObject* FindDepthFirst(const SceneObject& node, bool includeInactive, const Predicate& matches) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        SceneObject& child = node.GetChild(i);
        if (!includeInactive && !child.ActiveSelf()) {
            continue;
        }
        if (matches(child)) {
            return &child;
        }
        if (SceneObject* found = FindDepthFirst(child, includeInactive, matches)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    return FindDepthFirst(*_root, includeInactive, [name](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(*_root, false, [tag](const SceneObject& o) { return o.Tag() == tag; });
}

// Bindings come first, then the container, then injection, and hooks last, so no OnCreated runs
// before the trees are injected. SyncComponent returns early until _started is set, which also
// holds back components added during the earlier steps.
void Scene::Start() {
    if (_started || _tornDown) {
        return;
    }
    for (SceneInstaller* installer : FindComponents<SceneInstaller>(true)) {
        installer->InstallBindings(_container);
    }
    _container.Start();
    for (SceneObject* root : Roots()) {
        _container.InjectTree(*root);
    }
    _started = true;
    SyncTree(*_root);
}

// Works parents first. Components and children are copied into handles before the loops, because a
// hook may change the very lists being walked.
void Scene::SyncTree(SceneObject& object) {
    const Handle<SceneObject> self(object);
    std::vector<Handle<Component>> components;
    components.reserve(object._components.size());
    for (const auto& component : object._components) {
        components.emplace_back(component.get());
    }
    for (const Handle<Component>& component : components) {
        if (Component* live = component.Get()) {
            SyncComponent(*live);
        }
    }
    // If a hook got this object freed, reading its child list would touch dead memory.
    if (!self) {
        return;
    }
    std::vector<Handle<SceneObject>> children;
    children.reserve(object._children.size());
    for (const auto& child : object._children) {
        children.emplace_back(child.get());
    }
    for (const Handle<SceneObject>& child : children) {
        // A child that a hook moved elsewhere is skipped, as SetParent has already synced it in
        // its new place.
        if (SceneObject* live = child.Get(); live != nullptr && live->_parent == &object) {
            SyncTree(*live);
        }
    }
}

// Runs only the hooks that the difference between wanted and current state calls for, so a
// repeated call with nothing changed runs none. OnCreated comes when the object is first active,
// even for a disabled component.
void Scene::SyncComponent(Component& component) {
    if (!_started || _tornDown || component._destroyed) {
        return;
    }
    SceneObject& object = component.Object();
    if (!object.ActiveInHierarchy()) {
        if (component._running) {
            StopRunning(component);
        }
        _routines.StopAll(&component);
        return;
    }
    if (!component._created) {
        component._created = true;
        component.OnCreated();
    }
    // Worked out after OnCreated, since that hook may have disabled the component or deactivated
    // its object.
    const bool shouldRun = component._enabled && !component._destroyed && object.ActiveInHierarchy();
    if (shouldRun && !component._running) {
        StartRunning(component);
    } else if (!shouldRun && component._running) {
        StopRunning(component);
    }
}

// _running and the slot are set before OnEnabled, so a sync triggered inside that hook does not
// start the component twice.
void Scene::StartRunning(Component& component) {
    component._running = true;
    component._frameSlot = _frameList.size();
    _frameList.push_back(&component);
    if (!component._firstFrameDone && !component._firstFramePending) {
        component._firstFramePending = true;
        _firstFramePending.emplace_back(component);
    }
    component.OnEnabled();
}

void Scene::StopRunning(Component& component) {
    component._running = false;
    // The slot is nulled, not erased, so the other components' slots stay right and a
    // RunFrameHooks loop in progress is not shifted.
    _frameList[component._frameSlot] = nullptr;
    ++_frameHoles;
    component.OnDisabled();
}

void Scene::RunFirstFrames() {
    std::vector<Handle<Component>> pending;
    // After the swap, components queued by an OnFirstFrame hook land in the emptied member list
    // and wait for the next call.
    pending.swap(_firstFramePending);
    for (const Handle<Component>& handle : pending) {
        Component* component = handle.Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even if the hook is not run now, so that StartRunning can queue a component that
        // was stopped in the meantime.
        component->_firstFramePending = false;
        if (component->_running && !component->_firstFrameDone && !component->_destroyed) {
            component->_firstFrameDone = true;
            component->OnFirstFrame();
        }
    }
}

void Scene::RunFrameHooks() {
    // The count is fixed up front, so components started during this pass wait for the next one.
    // Indices are used because such a start can reallocate the list.
    const std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = _frameList[i]) {
            component->OnFrame();
        }
    }
    CompactFrameList();
}

void Scene::CompactFrameList() {
    // Waits until at least a quarter of the slots are holes: of 100 slots, 24 holes (96) are left
    // alone and 25 (100) are closed up.
    if (_frameHoles == 0 || _frameHoles * 4 < _frameList.size()) {
        return;
    }
    std::size_t next = 0;
    for (Component* component : _frameList) {
        if (component != nullptr) {
            component->_frameSlot = next;
            _frameList[next++] = component;
        }
    }
    _frameList.resize(next);
    _frameHoles = 0;
}

// Each pass over the systems takes a new snapshot, because a step may create a system and shift
// _systems; the newcomer joins from the next pass.
void Scene::RunFrame(int fixedSteps, float deltaTime, float unscaledDeltaTime) {
    if (!_started || _tornDown) {
        return;
    }
    for (SceneSystem* system : SystemsSnapshot()) {
        system->InputStep();
    }
    for (int step = 0; step < fixedSteps; ++step) {
        for (SceneSystem* system : SystemsSnapshot()) {
            system->FixedStep(Time::FixedDeltaTime);
        }
    }
    RunFirstFrames();
    RunFrameHooks();
    _routines.Advance(deltaTime, unscaledDeltaTime);
    for (SceneSystem* system : SystemsSnapshot()) {
        system->AnimationStep(deltaTime);
    }
    _tweens.Advance(deltaTime, unscaledDeltaTime);
    _routines.RunEndOfFrame();
    FlushDestroys();
}

void Scene::FlushDestroys() {
    const float now = _app->GetTime().SinceSceneStart();
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        if (!it->object) {
            it = _delayedDestroys.erase(it);
        } else if (it->dueTime <= now + 1e-6f) {
            _destroyQueue.push_back(it->object);
            it = _delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // Repeats because OnDestroyed may queue more objects. One queued twice, or after its parent,
    // is already gone when its handle is read and is skipped.
    while (!_destroyQueue.empty()) {
        std::vector<Handle<SceneObject>> queue;
        queue.swap(_destroyQueue);
        for (const Handle<SceneObject>& handle : queue) {
            if (SceneObject* object = handle.Get(); object != nullptr && !object->_destroyed) {
                DestroyNow(*object);
            }
        }
    }
}

// Hooks run while the object is still attached, so they can still use its parent and path.
void Scene::DestroyNow(SceneObject& object) {
    ShutDownTree(object);
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    owned.reset();
}

// Each component is marked destroyed before its hooks, so SyncComponent ignores it from then on.
// OnDestroyed runs only where OnCreated did.
void Scene::ShutDownTree(SceneObject& object) {
    object._destroyed = true;
    for (const auto& owned : object._components) {
        Component& component = *owned;
        if (component._destroyed) {
            continue;
        }
        component._destroyed = true;
        if (component._running) {
            StopRunning(component);
        }
        _routines.StopAll(&component);
        _tweens.KillByOwner(&component);
        if (component._created) {
            component.OnDestroyed();
        }
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        ShutDownTree(*object._children[i]);
    }
}

// Objects are freed only after all their hooks have run and _tornDown is set; from then on
// CreateObject throws and syncs do nothing.
void Scene::Teardown() {
    if (_tornDown) {
        return;
    }
    _tearingDown = true;
    _container.RunTeardownSteps();
    _tweens.KillAll();
    _routines.StopEverything();
    ShutDownTree(*_root);
    _tornDown = true;
    _root->_children.clear();
    _templates.clear();
    _frameList.clear();
    _firstFramePending.clear();
    _destroyQueue.clear();
    _delayedDestroys.clear();
    // Catches tweens and routines that hooks started during ShutDownTree.
    _tweens.KillAll();
    _routines.StopEverything();
    _container.Release();
    // Popping from the back destroys the systems one at a time, in reverse of their step order.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
    _systemsByType.clear();
}

std::size_t Scene::ObjectCount() const {
    std::size_t count = 0;
    std::vector<const SceneObject*> stack{_root.get()};
    while (!stack.empty()) {
        const SceneObject* node = stack.back();
        stack.pop_back();
        // Adding child counts leaves the hidden root out: two roots, one with three children, give
        // 2 + 3 = 5.
        count += node->_children.size();
        for (const auto& child : node->_children) {
            stack.push_back(child.get());
        }
    }
    return count;
}

std::vector<SceneSystem*> Scene::SystemsSnapshot() const {
    std::vector<SceneSystem*> systems;
    systems.reserve(_systems.size());
    for (const auto& system : _systems) {
        systems.push_back(system.get());
    }
    return systems;
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    SceneSystem* raw = system.get();
    // Keeps the list sorted, with a new system after those of equal order: into 0, 10, 10 another
    // 10 goes last and a 5 goes second.
    const auto position = std::upper_bound(_systems.begin(), _systems.end(), raw->Order(),
                                           [](int order, const auto& s) { return order < s->Order(); });
    _systems.insert(position, std::move(system));
    _systemsByType[type] = raw;
}

} // namespace Engine

#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ServiceContainer.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Instances of a template kept for reuse, grouped under one scene object. Taking always yields
// an instance (a new one is made when none is free); instances are inactive while in the pool,
// and the taker places and activates what it takes. `onInstanceCreated` runs once for every
// instance the pool makes (the container injects it there).
template <class T>
class ObjectPool {
public:
    ObjectPool(Scene& scene, const SceneObject& source, int initialSize, std::string groupName,
               std::function<void(SceneObject&)> onInstanceCreated = {})
        : _scene(&scene), _template(&source), _group(scene.CreateObject(std::move(groupName))),
          _onInstanceCreated(std::move(onInstanceCreated)) {
        for (int i = 0; i < initialSize; ++i) {
            _free.push_back(Create());
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T& Spawn() {
        while (!_free.empty()) {
            Handle<T> next = _free.back();
            _free.pop_back();
            if (T* instance = next.Get()) {
                return *instance;
            }
        }
        return *Create().Get();
    }

    // Deactivates the instance and makes it available again; giving back twice is harmless.
    void Despawn(T& instance) {
        instance.Object().SetActive(false);
        const bool alreadyFree = std::any_of(_free.begin(), _free.end(), [&](const Handle<T>& h) { return h == &instance; });
        if (!alreadyFree) {
            _free.emplace_back(instance);
        }
    }

    std::size_t CountAll() const {
        return static_cast<std::size_t>(std::count_if(_all.begin(), _all.end(), [](const Handle<T>& h) { return h.Alive(); }));
    }
    std::size_t CountInactive() const {
        return static_cast<std::size_t>(std::count_if(_free.begin(), _free.end(), [](const Handle<T>& h) { return h.Alive(); }));
    }
    std::size_t CountActive() const { return CountAll() - CountInactive(); }
    SceneObject& Group() const { return *_group; }
    const SceneObject& Template() const { return *_template; }

private:
    Handle<T> Create() {
        SceneObject& object = _scene->Instantiate(*_template, _group.Get(), false);
        T* component = object.GetComponent<T>();
        if (component == nullptr) {
            throw std::invalid_argument("pool \"" + _group->Name() + "\": template \"" + _template->Name() +
                                        "\" has no component " + ReadableTypeName<T>());
        }
        if (_onInstanceCreated) {
            _onInstanceCreated(object);
        }
        _all.emplace_back(component);
        return Handle<T>(component);
    }

    Scene* _scene;
    const SceneObject* _template;
    Handle<SceneObject> _group;
    std::function<void(SceneObject&)> _onInstanceCreated;
    std::vector<Handle<T>> _free;
    std::vector<Handle<T>> _all;
};

// Binds a pool of T in the container: made on first request, its instances injected.
template <class T>
ServiceContainer::Binding<ObjectPool<T>> BindPool(ServiceContainer& container, Scene& scene, const SceneObject& source,
                                                  int initialSize, std::string groupName) {
    return container.Bind<ObjectPool<T>>(
        [&scene, &source, initialSize, groupName = std::move(groupName)](ServiceContainer& c) {
            return std::make_unique<ObjectPool<T>>(scene, source, initialSize, groupName,
                                                   [&c](SceneObject& instance) { c.InjectTree(instance); });
        });
}

} // namespace Engine

#pragma once

#include "engine/scene/Handle.h"

#include <type_traits>
#include <unordered_map>

namespace Engine {

class Component;
class SceneObject;

// Maps the objects and components of a copied tree to their copies, so that a copy's
// references into its own source tree point into the copy instead.
class CloneMap {
public:
    void AddObject(const SceneObject* source, SceneObject* copy) { _objects[source] = copy; }
    void AddComponent(const Component* source, Component* copy) { _components[source] = copy; }

    SceneObject* FindObject(const SceneObject* source) const {
        const auto it = _objects.find(source);
        return it != _objects.end() ? it->second : nullptr;
    }
    Component* FindComponent(const Component* source) const {
        const auto it = _components.find(source);
        return it != _components.end() ? it->second : nullptr;
    }

    // Points `handle` at the copy of its target when the target was copied too.
    template <class T>
    void Remap(Handle<T>& handle) const {
        T* target = handle.Get();
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (SceneObject* copy = FindObject(target)) {
                handle = Handle<T>(copy);
            }
        } else {
            if (Component* copy = FindComponent(target)) {
                handle = Handle<T>(dynamic_cast<T*>(copy));
            }
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

} // namespace Engine

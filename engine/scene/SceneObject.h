#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

// A named node of the scene hierarchy: a transform, components and children, all owned
// by it. Objects of a scene are owned by their parent (roots by the scene); an object with
// no scene is part of a template, copied into scenes by Scene::Instantiate.
class SceneObject {
public:
    explicit SceneObject(std::string name = "SceneObject");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Null for templates; a scene object knows its scene.
    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }
    bool IsDestroyed() const { return _destroyed; }
    LifeWatch Watch() const { return _lifetime.Watch(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object first, then its descendants depth first in child order; inactive objects are
    // skipped unless includeInactive (this object is searched either way).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (includeInactive || child->ActiveInHierarchy()) {
                if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Whether any component ever added listens to the contact hook (a ContactHooks bit).
    bool AnyListensTo(std::uint8_t hook) const { return (_contactHooks & hook) != 0; }
    std::uint8_t ListenedContactHooks() const { return _contactHooks; }

    // Hierarchy. Parent() is null for roots.
    SceneObject* Parent() const;
    // Moves this object under `parent` (null: a root of its scene), as the last child.
    // worldPositionStays keeps its world position, rotation and scale.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    SceneObject& CreateChild(std::string name);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const;
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by '/', e.g. "Model/Level1".
    SceneObject* FindByPath(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // "Root/Child/Grandchild", for messages.
    std::string Path() const;

private:
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        for (const auto& child : _children) {
            if (includeInactive || child->ActiveInHierarchy()) {
                child->CollectInChildren(found, includeInactive);
            }
        }
    }

    std::unique_ptr<SceneObject> DetachFromParent();
    void AttachChild(std::unique_ptr<SceneObject> child, std::size_t index);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsList() const;

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _isSceneRoot = false;
    std::uint8_t _contactHooks = 0; // of every component ever added
    Transform _transform{*this};
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr; // the scene's hidden root for root objects
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Lifetime _lifetime;
};

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

} // namespace Engine

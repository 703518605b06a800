/*
 * Keeps the object tree: each object owns its children and components and holds a plain pointer to
 * its parent. Methods that change activity, components or parent update the tree first and then
 * ask the scene to sync, which runs the hooks. Objects without a scene are templates, and for them
 * the same calls run no hooks. DetachFromParent and AttachChild move ownership only, so their
 * callers look after scene and sync.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    _lifetime.End();
    _children.clear();
    _components.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("object \"" + Path() + "\": layer " + std::to_string(layer) + " is outside 0..31");
    }
    _layer = layer;
}

// Follows the raw _parent links, so one inactive ancestor is enough to make the object inactive.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
        if (!node->_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || _isSceneRoot) {
        return;
    }
    _activeSelf = active;
    // The whole subtree is synced, but children whose own flag is off stay inactive.
    if (_scene != nullptr) {
        _scene->SyncTree(*this);
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        throw std::invalid_argument("object \"" + Path() + "\": cannot add an empty component");
    }
    component->_object = this;
    component->_contactHooks = component->ListenedContactHooks();
    // Only hook bits new to this object raise the revision: with 01 already set, a component with
    // 11 raises it and one with 01 does not.
    if ((component->_contactHooks & ~_contactHooks) != 0 && _scene != nullptr) {
        ++_scene->_contactListenersRevision;
    }
    _contactHooks |= component->_contactHooks;
    Component& added = *component;
    _components.push_back(std::move(component));
    // Comes last because in a started scene this may run OnCreated and OnEnabled at once, and they
    // need the component fully attached.
    if (_scene != nullptr) {
        _scene->SyncComponent(added);
    }
    return added;
}

SceneObject* SceneObject::Parent() const { return _parent != nullptr && !_parent->_isSceneRoot ? _parent : nullptr; }

// All checks come before the first change, so a throw leaves the tree as it was. A null parent
// means the scene's hidden root, and passing the current parent moves the object to the end of its
// siblings.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    for (const SceneObject* node = parent; node != nullptr; node = node->_parent) {
        if (node == this) {
            throw std::invalid_argument("object \"" + Path() + "\" cannot be put under itself or its descendant");
        }
    }
    if (parent != nullptr && parent->_scene != _scene) {
        throw std::invalid_argument("object \"" + Path() + "\" and \"" + parent->Path() +
                                    "\" belong to different scenes or templates");
    }
    SceneObject* target = parent;
    if (target == nullptr) {
        if (_scene == nullptr) {
            throw std::logic_error("template object \"" + Path() + "\" cannot become a root");
        }
        target = _scene->_root.get();
    }
    if (_parent == nullptr) {
        throw std::logic_error("object \"" + Path() + "\" is a template root and cannot be moved");
    }
    // World values must be read before detaching, as they depend on the old parent chain.
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const Vector3 scale = _transform.LossyScale();
    // The two arguments may be evaluated in either order. Under the same parent the size can be
    // read as 3 before detaching leaves 2; AttachChild then limits the index to 2.
    target->AttachChild(DetachFromParent(), target->_children.size());
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Transform* parentTransform = _transform.Parent();
        const Vector3 parentScale = parentTransform != nullptr ? parentTransform->LossyScale() : Vector3::One();
        // Turns world scale into local scale: 6 under a parent scale of 2 gives 3. A zero parent
        // scale gives 0 instead of a division by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        _transform.SetLocalScale(
            {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    if (_scene != nullptr) {
        _scene->SyncTree(*this);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    if (_scene != nullptr) {
        return _scene->CreateObject(std::move(name), this);
    }
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject& created = *child;
    AttachChild(std::move(child), _children.size());
    return created;
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range("object \"" + Path() + "\" has " + std::to_string(_children.size()) +
                                " children, no child " + std::to_string(index));
    }
    return *_children[index];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes one name per step: "A/B" finds child A, then B under it. An empty path gives this object.
// Only the first child with a matching name is followed, so a B under a second A is not found.
SceneObject* SceneObject::FindByPath(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node); // NOLINT: same constness as the tree it was found in
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingsList() const {
    if (_parent == nullptr) {
        throw std::logic_error("object \"" + Path() + "\" has no siblings: it is a template root");
    }
    return _parent->_children;
}

std::size_t SceneObject::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

// Rotating keeps the others in order: with A, B, C, D, moving C gives C, A, B, D.
void SceneObject::SetAsFirstSibling() {
    auto& siblings = SiblingsList();
    const auto it = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    std::rotate(siblings.begin(), it, it + 1);
}

// The mirror case: with A, B, C, D, moving B gives A, C, D, B.
void SceneObject::SetAsLastSibling() {
    auto& siblings = SiblingsList();
    const auto it = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    std::rotate(it, it + 1, siblings.end());
}

// Uses Parent(), which hides the scene root, so the path starts at the topmost visible object.
std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* node = Parent(); node != nullptr; node = node->Parent()) {
        path = node->_name + "/" + path;
    }
    return path;
}

// Needs a non-null _parent. The returned pointer is the sole owner, so dropping it frees this
// object.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

// An index past the end is limited to the end, so the child is appended.
void SceneObject::AttachChild(std::unique_ptr<SceneObject> child, std::size_t index) {
    child->_parent = this;
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(std::min(index, _children.size())),
                     std::move(child));
}

} // namespace Engine

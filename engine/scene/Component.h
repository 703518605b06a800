#pragma once

#include "engine/core/Lifetime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ContactHooks.h"
#include "engine/scene/FieldVisitor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Application;
class CloneMap;
class Collider;
class Scene;
class SceneObject;
class Time;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks:
//   OnCreated     once, when the object is first active in the hierarchy (after Construct);
//   OnEnabled     whenever it starts running (object active in hierarchy and component enabled);
//   OnFirstFrame  once per life, before the first OnFrame after being enabled;
//   OnFrame       every frame while running;
//   OnDisabled    whenever it stops running (deactivation also stops its routines);
//   OnDestroyed   once, when its object is destroyed at the end of a frame.
// Copyable components declare ENGINE_COMPONENT(Type) so templates can be copied.
class Component {
public:
    Component() = default;
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view TypeName() const = 0;
    // Declares the designer-set fields once (see FieldVisitor); files are loaded through it.
    virtual void VisitFields(FieldVisitor& fields) { (void)fields; }
    // Called on a copy after its whole tree was copied; see CloneMap. By default the references
    // declared in VisitFields are remapped; override (and call this) for other Handle fields.
    virtual void RemapReferences(const CloneMap& map) {
        ReferenceRemapper remapper(map);
        VisitFields(remapper);
    }

    // The object it is attached to; a component is attached when added to an object.
    SceneObject& Object() const { return *_object; }
    bool IsAttached() const { return _object != nullptr; }
    Transform& GetTransform() const;
    // The scene this component lives in; throws for components of templates.
    Scene& GetScene() const;
    Application& App() const;
    const Time& GetTime() const;

    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _running; }
    bool IsDestroyed() const { return _destroyed; }
    LifeWatch Watch() const { return _lifetime.Watch(); }

    // Timed routines owned by this component; they stop when its object is deactivated or
    // destroyed. Starting one on an inactive object is refused (returns an invalid id).
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnContactBegin(Collider& other) { (void)other; }
    virtual void OnContactStay(Collider& other) { (void)other; }
    virtual void OnContactEnd(Collider& other) { (void)other; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // The contact hooks this type overrides (ContactHooks bits); ENGINE_COMPONENT works it out.
    virtual std::uint8_t ListenedContactHooks() const { return ContactHooks::All; }
    bool ListensTo(std::uint8_t hook) const { return (_contactHooks & hook) != 0; }

private:
    friend class Scene;
    friend class SceneObject;
    friend class ServiceContainer;

    SceneObject* _object = nullptr;
    Lifetime _lifetime;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _firstFrameDone = false;
    bool _firstFramePending = false;
    bool _destroyed = false;
    bool _injected = false;
    std::uint8_t _contactHooks = 0; // ListenedContactHooks(), read when added to an object
    std::size_t _frameSlot = 0;
};

} // namespace Engine

#define ENGINE_COMPONENT(Type)                                                                                   \
public:                                                                                                          \
    std::unique_ptr<::Engine::Component> Clone() const override { return std::make_unique<Type>(*this); }        \
    std::string_view TypeName() const override { return #Type; }                                                 \
    std::uint8_t ListenedContactHooks() const override {                                                         \
        return ::Engine::ContactHooks::Overridden<::Engine::Component, decltype(&Type::OnContactBegin),          \
                                                  decltype(&Type::OnContactStay), decltype(&Type::OnContactEnd), \
                                                  decltype(&Type::OnTriggerEnter)>();                            \
    }

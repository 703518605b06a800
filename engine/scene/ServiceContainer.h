#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeName.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class SceneObject;

// Raised for a request the container cannot satisfy: no binding, a type bound twice, or a
// dependency cycle (the message shows the chain).
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service container of one scene. Services are single instances, created lazily on first
// request or eagerly by Start(), reachable under the types their binding exposes, and owned by
// the container until Release(), which destroys them in reverse creation order; the scene runs
// RunTeardownSteps() (binding order) first, while every object still exists. Scene components receive their services
// through injectors (their Construct methods), called once per component.
class ServiceContainer {
public:
    template <class T>
    class Binding;

    ServiceContainer() = default;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;
    ~ServiceContainer() { Release(); }

    // A single instance built by `factory`, which resolves the constructor's parameters from the
    // container and captures any extra arguments. Exposed as T unless As<...>() says otherwise.
    template <class T>
    Binding<T> Bind(std::function<std::unique_ptr<T>(ServiceContainer&)> factory) {
        auto record = std::make_unique<Record>();
        record->typeName = ReadableTypeName<T>();
        record->create = [factory = std::move(factory)](ServiceContainer& container) -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory(container));
        };
        Record& stored = *record;
        _records.push_back(std::move(record));
        Binding<T> binding(*this, stored);
        binding.template Expose<T>();
        return binding;
    }

    // An object that already exists (a scene object's component), not owned by the container.
    template <class T>
    void BindExisting(T& object) {
        auto record = std::make_unique<Record>();
        record->typeName = ReadableTypeName<T>();
        record->instance = std::shared_ptr<void>(&object, [](void*) {});
        record->concrete = &object;
        Record& stored = *record;
        _records.push_back(std::move(record));
        Binding<T>(*this, stored).template Expose<T>();
    }

    template <class T>
    T& Resolve() {
        Entry& entry = FindEntry(typeid(T), ReadableTypeName<T>());
        return *static_cast<T*>(entry.cast(Instance(*entry.record)));
    }

    template <class T>
    bool Has() const {
        return _byType.count(std::type_index(typeid(T))) != 0;
    }

    // Registers T's Construct-style method; Inject() calls it on every component that is a T,
    // resolving each parameter (a reference or pointer to a bound type).
    template <class T, class... Params>
    void AddInjector(void (T::*method)(Params...)) {
        static_assert(std::is_base_of_v<Component, T>, "injectors are for components");
        _injectors.push_back([this, method](Component& component) {
            if (auto* target = dynamic_cast<T*>(&component)) {
                (target->*method)(ResolveParameter<Params>()...);
            }
        });
    }

    // Runs every matching injector on the component, once per component life.
    void Inject(Component& component);
    // Injects every component of the object and its descendants, inactive ones included.
    void InjectTree(SceneObject& object);

    // Creates every eager service (in binding order).
    void Start();
    // Runs the teardown steps of the created instances, in binding order.
    void RunTeardownSteps();
    // Destroys the instances in reverse creation order; nothing can be resolved afterwards.
    void Release();

    std::size_t InstanceCount() const { return _creationOrder.size(); }

private:
    struct Record {
        std::string typeName;
        std::function<std::shared_ptr<void>(ServiceContainer&)> create;
        std::function<void(void*)> teardown;
        std::shared_ptr<void> instance;
        void* concrete = nullptr;
        bool eager = false;
        bool constructing = false;
    };
    struct Entry {
        Record* record;
        std::function<void*(void*)> cast; // concrete pointer -> exposed type pointer
    };

    template <class P>
    decltype(auto) ResolveParameter() {
        if constexpr (std::is_pointer_v<P>) {
            return &Resolve<std::remove_cv_t<std::remove_pointer_t<P>>>();
        } else {
            static_assert(std::is_lvalue_reference_v<P>, "Construct parameters are references or pointers");
            return static_cast<P>(Resolve<std::remove_cvref_t<P>>());
        }
    }

    Entry& FindEntry(const std::type_info& type, const std::string& name);
    void* Instance(Record& record);
    void AddEntry(std::type_index type, const std::string& exposedName, Entry entry);

    std::vector<std::unique_ptr<Record>> _records;
    std::unordered_map<std::type_index, Entry> _byType;
    std::vector<Record*> _creationOrder;
    std::vector<std::string> _resolving; // the chain being built, for cycle messages
    std::vector<std::function<void(Component&)>> _injectors;
    bool _tornDown = false;
};

template <class T>
class ServiceContainer::Binding {
public:
    Binding(ServiceContainer& container, Record& record) : _container(&container), _record(&record) {}

    // Exposes the instance under each of the interfaces, and no longer under T itself.
    template <class... Interfaces>
    Binding& As() {
        static_assert(sizeof...(Interfaces) > 0);
        Unexpose<T>();
        (Expose<Interfaces>(), ...);
        return *this;
    }
    // Exposes it under T as well (after As<...>()).
    Binding& AsSelf() {
        Expose<T>();
        return *this;
    }
    Binding& Eager() {
        _record->eager = true;
        return *this;
    }
    Binding& OnTeardown(std::function<void(T&)> step) {
        _record->teardown = [step = std::move(step)](void* instance) { step(*static_cast<T*>(instance)); };
        return *this;
    }

private:
    friend class ServiceContainer;

    template <class I>
    void Expose() {
        static_assert(std::is_convertible_v<T*, I*>, "a binding is exposed only under a base of its class");
        _container->AddEntry(std::type_index(typeid(I)), ReadableTypeName<I>(),
                             Entry{_record, [](void* concrete) -> void* {
                                       return static_cast<I*>(static_cast<T*>(concrete));
                                   }});
    }
    template <class I>
    void Unexpose() {
        const auto it = _container->_byType.find(std::type_index(typeid(I)));
        if (it != _container->_byType.end() && it->second.record == _record) {
            _container->_byType.erase(it);
        }
    }

    ServiceContainer* _container;
    Record* _record;
};

} // namespace Engine

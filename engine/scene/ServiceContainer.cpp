/*
 * Finds bindings by type, builds their instances on demand and takes them down again. A factory
 * may resolve further services, so Instance() re-enters itself and _resolving holds the chain of
 * names under construction. Creation order is recorded as each factory finishes, and Release()
 * walks it backwards.
 */
#include "engine/scene/ServiceContainer.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

void ServiceContainer::AddEntry(std::type_index type, const std::string& exposedName, Entry entry) {
    // Read before the move below, for comparison with the record already in the map; exposing the
    // same record twice under one type is harmless and keeps the first entry.
    Record* record = entry.record;
    const auto [it, inserted] = _byType.emplace(type, std::move(entry));
    if (!inserted && it->second.record != record) {
        throw ServiceError("service container: " + exposedName + " is bound twice");
    }
}

ServiceContainer::Entry& ServiceContainer::FindEntry(const std::type_info& type, const std::string& name) {
    const auto it = _byType.find(std::type_index(type));
    if (it == _byType.end()) {
        std::string message = "service container: nothing is bound as " + name;
        if (!_resolving.empty()) {
            message += " (needed by " + _resolving.back() + ")";
        }
        throw ServiceError(message);
    }
    return it->second;
}

void* ServiceContainer::Instance(Record& record) {
    // Checked before _tornDown, so teardown steps can still reach services that already exist but
    // cannot create new ones.
    if (record.instance) {
        return record.concrete;
    }
    if (_tornDown) {
        throw ServiceError("service container: " + record.typeName + " requested after teardown");
    }
    if (record.constructing) {
        std::string chain;
        // Starts at the repeated name, leaving out callers outside the loop: with A, B, C being
        // built and B requested again, the message reads "B -> C -> B".
        const auto start = std::find(_resolving.begin(), _resolving.end(), record.typeName);
        for (auto it = start; it != _resolving.end(); ++it) {
            chain += *it + " -> ";
        }
        throw ServiceError("service container: dependency cycle: " + chain + record.typeName);
    }
    record.constructing = true;
    _resolving.push_back(record.typeName);
    // Restores the flag and the chain even when the factory throws, so a later request can try
    // again.
    struct Unwind {
        ServiceContainer& container;
        Record& record;
        ~Unwind() {
            record.constructing = false;
            container._resolving.pop_back();
        }
    } unwind{*this, record};
    std::shared_ptr<void> created = record.create(*this);
    record.concrete = created.get();
    record.instance = std::move(created);
    // Dependencies resolved inside create() are already in the list, so reverse destruction
    // removes a service before those its factory resolved.
    _creationOrder.push_back(&record);
    return record.concrete;
}

void ServiceContainer::Inject(Component& component) {
    if (component._injected) {
        return;
    }
    // Set before the injectors run, so a component whose injector throws is not injected again.
    component._injected = true;
    for (const auto& injector : _injectors) {
        injector(component);
    }
}

void ServiceContainer::InjectTree(SceneObject& object) {
    for (const auto& component : object.Components()) {
        Inject(*component);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        InjectTree(object.GetChild(i));
    }
}

void ServiceContainer::Start() {
    for (const auto& record : _records) {
        if (record->eager) {
            Instance(*record);
        }
    }
}

void ServiceContainer::RunTeardownSteps() {
    if (_tornDown) {
        return;
    }
    _tornDown = true;
    for (const auto& record : _records) {
        if (record->teardown && record->instance) {
            record->teardown(record->concrete);
        }
    }
}

void ServiceContainer::Release() {
    _tornDown = true;
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) {
        (*it)->instance.reset();
        (*it)->concrete = nullptr;
    }
    _creationOrder.clear();
}

} // namespace Engine

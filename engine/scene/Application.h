#pragma once

#include "engine/platform/PlatformServices.h"
#include "engine/scene/AppService.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// The engine's root: the clock, the screen, the layer names, the scenes, the engine-wide services
// and the platform services that outlive every scene. RunFrame() runs one frame in this order:
//   1 input steps; 2 fixed physics steps; 3 OnFirstFrame; 4 OnFrame; 5 routines;
//   6 animation; 7 tweens; 8 end of frame (end-of-frame routines, destroys, scene loads).
// Step 9, drawing, belongs to the front end after RunFrame returns.
class Application {
public:
    explicit Application(PlatformServices services) : _services(services), _scenes(*this) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    LayerTable& Layers() { return _layers; }
    const LayerTable& Layers() const { return _layers; }
    SceneManager& Scenes() { return _scenes; }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    const PlatformServices& Services() const { return _services; }
    SaveStore& Saves() const { return _services.saveStore; }
    Log& GetLog() const { return _services.log; }

    // The engine-wide service of type T (an AppService), created on first use.
    template <class T>
    T& Service() {
        const auto it = _servicesByType.find(std::type_index(typeid(T)));
        if (it != _servicesByType.end()) {
            return static_cast<T&>(*it->second);
        }
        auto service = std::make_unique<T>(*this);
        T& created = *service;
        _servicesByType[std::type_index(typeid(T))] = service.get();
        _appServices.push_back(std::move(service));
        return created;
    }
    template <class T>
    T* FindService() const {
        const auto it = _servicesByType.find(std::type_index(typeid(T)));
        return it != _servicesByType.end() ? static_cast<T*>(it->second) : nullptr;
    }

    void RunFrame(float realDeltaSeconds);

    void Quit() { _services.quit.Request(); }
    bool QuitRequested() const { return _services.quit.Requested(); }

private:
    PlatformServices _services;
    Time _time;
    Screen _screen;
    LayerTable _layers;
    std::vector<std::unique_ptr<AppService>> _appServices; // outlive the scenes
    std::unordered_map<std::type_index, AppService*> _servicesByType;
    SceneManager _scenes;
};

} // namespace Engine

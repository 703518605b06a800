#pragma once

namespace Engine {

class ServiceContainer;

// A scene component that declares the scene's services. When the scene starts, before the
// container creates anything, every installer in the scene (inactive ones included) gets
// InstallBindings, in hierarchy order; registering creates nothing.
class SceneInstaller {
public:
    SceneInstaller() = default;
    SceneInstaller(const SceneInstaller&) = default;
    SceneInstaller& operator=(const SceneInstaller&) = default;
    virtual ~SceneInstaller() = default;

    virtual void InstallBindings(ServiceContainer& container) = 0;
};

} // namespace Engine

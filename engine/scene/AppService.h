#pragma once

namespace Engine {

// An engine-wide service that lives as long as the application and outlives every scene
// (the input system, the audio device, ...). Created on first use by Application::Service<T>(),
// which needs a constructor taking Application&.
class AppService {
public:
    AppService() = default;
    AppService(const AppService&) = delete;
    AppService& operator=(const AppService&) = delete;
    virtual ~AppService() = default;

    // Step 1 of every frame, in creation order (the input system polls its devices here).
    virtual void BeginFrame() {}
};

} // namespace Engine

#pragma once

#include "engine/scene/Component.h"

#include <functional>

// One step of the tutorial.
class MonoTutorialPart : public Engine::Component {
public:
    // Starts this step; `callback` is called once when the step is completed.
    virtual void Initialize(std::function<void()> callback) = 0;
};

#pragma once

#include "engine/scene/AppService.h"

namespace Engine {

class Application;

// Whether the system's mouse pointer is shown over the game; the windowed front ends apply it
// every frame (a game may draw its own cursor instead). Shown by default.
class SystemCursor : public AppService {
public:
    explicit SystemCursor(Application& app) { (void)app; }

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    bool _visible = true;
};

} // namespace Engine

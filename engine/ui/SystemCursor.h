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

    // The front end's pointer is a finger on a touch screen (a phone's browser): there is nothing
    // under it to point at, so a drawn cursor hides. Set by the front end from its last pointer input.
    bool PointerIsFinger() const { return _finger; }
    void SetPointerIsFinger(bool finger) { _finger = finger; }

private:
    bool _visible = true;
    bool _finger = false;
};

} // namespace Engine

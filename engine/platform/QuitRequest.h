#pragma once

namespace Engine {

// The game asks to quit; the front end sees it after the frame and closes down.
class QuitRequest {
public:
    void Request() { _requested = true; }
    bool Requested() const { return _requested; }

private:
    bool _requested = false;
};

} // namespace Engine

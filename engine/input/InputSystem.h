#pragma once

#include "engine/core/Lifetime.h"
#include "engine/input/InputActionNotice.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/scene/AppService.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class InputActionAsset;

// The engine's input: devices fed by the front end (or a test) and the action assets that read
// them. Everything fed takes effect at the next frame's input step (BeginFrame, frame step 1),
// which turns the fed samples into the frame's device state, updates every enabled action of every
// registered asset and then raises their started / performed / canceled events. A press and a
// release fed between the same two frames show as down in one frame and up in the next.
// Screen positions are pixels from the bottom-left corner, y up.
class InputSystem : public AppService {
public:
    InputSystem() = default;
    explicit InputSystem(Application& app) { (void)app; }
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override = default;

    // The mouse pointer and its left button.
    void FeedPointer(Vector2 position, bool pressed) { _devices.mouse.Feed(position, pressed); }
    // The touchscreen's primary touch.
    void FeedTouch(Vector2 position, bool touching) { _devices.touchscreen.Feed(position, touching); }
    void FeedKey(Key key, bool down) { _devices.keyboard.Feed(key, down); }
    // Throws std::invalid_argument for a name KeyFromName does not know.
    void FeedKey(std::string_view name, bool down);

    void BeginFrame() override;

    const InputDevices& Devices() const { return _devices; }

    // Direct queries of the devices for this frame (the mouse pointer and the keyboard).
    Vector2 PointerPosition() const { return _devices.mouse.Position(); }
    bool PointerHeld() const { return _devices.mouse.LeftButton().held; }
    bool PointerWentDown() const { return _devices.mouse.LeftButton().wentDown; }
    bool PointerWentUp() const { return _devices.mouse.LeftButton().wentUp; }
    bool KeyHeld(Key key) const { return _devices.keyboard.State(key).held; }
    bool KeyWentDown(Key key) const { return _devices.keyboard.State(key).wentDown; }
    bool KeyWentUp(Key key) const { return _devices.keyboard.State(key).wentUp; }
    // By name; throw std::invalid_argument for an unknown name.
    bool KeyHeld(std::string_view name) const;
    bool KeyWentDown(std::string_view name) const;
    bool KeyWentUp(std::string_view name) const;

    std::size_t AssetCount() const { return _assets.size(); }
    LifeWatch Watch() const { return _lifetime.Watch(); }

private:
    friend class InputActionAsset;

    void Register(InputActionAsset& asset) { _assets.push_back(&asset); }
    void Unregister(InputActionAsset& asset);
    void RaiseNotices();

    InputDevices _devices;
    std::vector<InputActionAsset*> _assets; // each unregisters in its destructor
    std::vector<InputActionNotice> _notices;
    std::vector<InputActionNotice> _raising;
    Lifetime _lifetime;
};

} // namespace Engine

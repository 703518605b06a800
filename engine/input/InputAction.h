#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputActionAssetDescription.h"
#include "engine/input/InputActionNotice.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputActionType.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputValueKind.h"
#include "engine/input/PressInteraction.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class InputActionMap;

// One action of a map: the controls bound to it, its phase and its events. Updated at the input
// step of every frame while its map is enabled; a disabled action raises nothing, reads zero and
// is never pressed. With several bindings the strongest control drives a Button or Value action;
// a PassThrough action takes the value of whichever control changed last.
// Handlers run after every action has been updated for the frame, so they see this frame's
// values; Phase() inside a handler is the phase the event announces.
// Without initialStateCheck, a control already actuated when the action is enabled starts no
// phase until it changes; with it, the first update treats it as just actuated.
class InputAction {
public:
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction() = default;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    bool InitialStateCheck() const { return _initialStateCheck; }
    const std::optional<PressInteraction>& Interaction() const { return _interaction; }
    InputValueKind ValueKind() const { return _valueKind; }
    InputActionMap& Map() const { return *_map; }
    std::string FullName() const; // "Map/Action"

    bool IsEnabled() const;
    InputActionPhase Phase() const;

    Event& Started() { return _started; }
    Event& Performed() { return _performed; }
    Event& Canceled() { return _canceled; }

    // The actuation is at or above the press point (0.5 unless a Press interaction says otherwise).
    bool IsPressed() const { return IsEnabled() && _pressed; }
    bool WasPressedThisFrame() const { return IsEnabled() && _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return IsEnabled() && _releasedThisFrame; }

    // Throws std::logic_error when T is not the kind of value the action's bindings give.
    template <class T>
    T ReadValue() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2>, "actions read as float or Vector2");
        if constexpr (std::is_same_v<T, float>) {
            return ReadFloat();
        } else {
            return ReadVector2();
        }
    }

private:
    friend class InputActionMap;
    friend class InputSystem;

    using Notices = std::vector<InputActionNotice>;

    // Throws std::invalid_argument for an unknown type, expected control, interaction or a processor.
    InputAction(InputActionMap& map, const InputActionAssetDescription::Action& description);

    void AddSource(BindingSource source) { _sources.push_back(std::move(source)); }
    const std::vector<BindingSource>& Sources() const { return _sources; }
    void SetValueKind(InputValueKind kind) { _valueKind = kind; }

    void OnEnabled(const InputDevices& devices);
    void OnDisabled();
    void Update(const InputDevices& devices, Notices& notices, const LifeWatch& assetWatch);
    void Raise(const InputActionNotice& notice);

    void AdvancePress(Notices& notices, const LifeWatch& watch);
    void AdvanceButton(bool actuated, Notices& notices, const LifeWatch& watch);
    void AdvanceValue(bool actuated, bool changed, Notices& notices, const LifeWatch& watch);
    void Emit(InputActionNotice::Kind kind, Notices& notices, const LifeWatch& watch);
    float PressPoint() const { return _interaction ? _interaction->pressPoint : 0.5f; }
    float ReadFloat() const;
    Vector2 ReadVector2() const;

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type = InputActionType::Button;
    std::string _expectedControlType;
    bool _initialStateCheck = false;
    std::optional<PressInteraction> _interaction;
    InputValueKind _valueKind = InputValueKind::Float;
    std::vector<BindingSource> _sources;

    std::vector<Vector2> _lastReadings; // one per source, from the previous update
    Vector2 _value;
    InputActionPhase _phase = InputActionPhase::Waiting;
    std::optional<InputActionPhase> _announcedPhase; // while a handler runs
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _ignoreUntilChange = false;
    unsigned _enableCount = 0;

    Event _started;
    Event _performed;
    Event _canceled;
};

} // namespace Engine

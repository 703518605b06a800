/*
 * Turns device readings into an action's value, press flags and phase, and keeps deciding on
 * events apart from raising them. Each update reads the sources, picks one value, finds the press
 * and release edges, then steps the rules of the interaction or the action type. Those rules queue
 * notices without calling handlers; Raise later runs the handlers for one notice. OnEnabled must
 * run after the sources are added and before Update, because it sizes the previous readings that
 * Update indexes.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputActionMap.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace Engine {
namespace {

// Control types an action may expect; a hint for tools, not a filter on the bindings.
constexpr std::array<std::string_view, 12> KnownControlTypes = {
    "", "Any", "Analog", "Axis", "Button", "Delta", "Digital", "Integer", "Key", "Stick", "Touch", "Vector2",
};

InputActionPhase PhaseOf(InputActionNotice::Kind kind) {
    switch (kind) {
    case InputActionNotice::Kind::Started: return InputActionPhase::Started;
    case InputActionNotice::Kind::Performed: return InputActionPhase::Performed;
    case InputActionNotice::Kind::Canceled: return InputActionPhase::Canceled;
    }
    return InputActionPhase::Waiting;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

InputAction::InputAction(InputActionMap& map, const InputActionAssetDescription::Action& description)
    : _map(&map), _name(description.name), _id(description.id), _expectedControlType(description.expectedControlType),
      _initialStateCheck(description.initialStateCheck) {
    const auto type = InputActionTypeFromName(description.type);
    if (!type) {
        throw std::invalid_argument("type " + Quoted(description.type) +
                                    R"( is not one of "Button", "Value", "PassThrough")");
    }
    _type = *type;
    bool knownControl = false;
    for (const std::string_view known : KnownControlTypes) {
        // The empty string is in the table, so an action without an expected type passes.
        knownControl = knownControl || SameIgnoringCase(known, description.expectedControlType);
    }
    if (!knownControl) {
        throw std::invalid_argument("expectedControlType " + Quoted(description.expectedControlType) +
                                    " is not a known control type");
    }
    if (!description.processors.empty()) {
        throw std::invalid_argument("processors are not supported (got " + Quoted(description.processors) + ")");
    }
    _interaction = PressInteraction::Parse(description.interactions);
}

std::string InputAction::FullName() const { return _map->Name() + "/" + _name; }

bool InputAction::IsEnabled() const { return _map->IsEnabled(); }

InputActionPhase InputAction::Phase() const {
    if (!IsEnabled()) {
        return InputActionPhase::Disabled;
    }
    // The announced phase hides _phase while a handler runs, since _phase already holds the result
    // of the whole update. Being disabled outranks both, so a handler that disables its map sees
    // Disabled at once.
    return _announcedPhase.value_or(_phase);
}

void InputAction::OnEnabled(const InputDevices& devices) {
    // Notices carry this count, so one queued before a disable and enable can be told from later
    // ones.
    ++_enableCount;
    _phase = InputActionPhase::Waiting;
    _announcedPhase.reset();
    // Zero readings make a control that is already held look changed on the first update, which is
    // what initialStateCheck relies on.
    _lastReadings.assign(_sources.size(), Vector2::Zero());
    _value = Vector2::Zero();
    if (!_initialStateCheck) {
        float strongest = -1.0f;
        for (std::size_t i = 0; i < _sources.size(); ++i) {
            // Taking the current readings as the baseline means that a held control does not count
            // as a change.
            _lastReadings[i] = _sources[i].Read(devices);
            if (_lastReadings[i].Length() > strongest) {
                strongest = _lastReadings[i].Length();
                _value = _lastReadings[i];
            }
        }
    }
    // Seeding _pressed from the baseline keeps a held button from being reported as pressed this
    // frame by the first update.
    _pressed = _value.Length() >= PressPoint();
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    // Stays false with initialStateCheck, because _value is still zero then.
    _ignoreUntilChange = _value.Length() > 0.0f;
}

void InputAction::OnDisabled() {
    _phase = InputActionPhase::Waiting;
    _announcedPhase.reset();
    _value = Vector2::Zero();
    _pressed = false;
    _pressedThisFrame = false;
    _releasedThisFrame = false;
}

void InputAction::Update(const InputDevices& devices, Notices& notices, const LifeWatch& assetWatch) {
    bool changed = false;
    Vector2 lastChanged;
    Vector2 strongest;
    // Below any length, so the first source is taken even at rest; on a tie the earlier source
    // stays.
    float strongestLength = -1.0f;
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        const Vector2 reading = _sources[i].Read(devices);
        if (reading != _lastReadings[i]) {
            changed = true;
            // If several sources change in one update, the last in binding order wins.
            lastChanged = reading;
        }
        _lastReadings[i] = reading;
        if (reading.Length() > strongestLength) {
            strongestLength = reading.Length();
            strongest = reading;
        }
    }
    const Vector2 previous = _value;
    // With one control held at 1 and another moving from 0 to 0.3, a Value action stays at 1 while
    // a PassThrough action becomes 0.3. Without a change, PassThrough keeps its old value.
    if (_type != InputActionType::PassThrough) {
        _value = strongest;
    } else if (changed) {
        _value = lastChanged;
    }
    const float actuation = _value.Length();
    const bool pressed = actuation >= PressPoint();
    // Both edges compare with the previous update's _pressed, so they must be set before it is
    // overwritten. They also come before the early return below, which keeps the press flags
    // current while events are held back.
    _pressedThisFrame = pressed && !_pressed;
    _releasedThisFrame = !pressed && _pressed;
    _pressed = pressed;

    if (_ignoreUntilChange) {
        if (!changed) {
            return; // held since the action was enabled
        }
        // The update that sees the change goes on to the rules below. If it is a full release, a
        // Button or Value action without an interaction is still Waiting and emits nothing.
        _ignoreUntilChange = false;
    }
    const bool actuated = actuation > 0.0f;
    // An interaction replaces the rules of the action type, whichever type it is.
    if (_interaction) {
        AdvancePress(notices, assetWatch);
        return;
    }
    switch (_type) {
    case InputActionType::Button: AdvanceButton(actuated, notices, assetWatch); break;
    // Compares the chosen value rather than passing changed, so a weak control moving beneath a
    // stronger one does not perform again.
    case InputActionType::Value: AdvanceValue(actuated, _value != previous, notices, assetWatch); break;
    case InputActionType::PassThrough:
        if (changed) {
            Emit(InputActionNotice::Kind::Performed, notices, assetWatch);
            // Without an interaction a PassThrough action has no cancel, so it stays Performed
            // until it is disabled or enabled anew.
            _phase = InputActionPhase::Performed;
        }
        break;
    }
}

// Works from the press edges alone, so movement that does not cross the press point emits nothing.
// The phase test on release skips a press that was never started here, such as a button held since
// the action was enabled.
void InputAction::AdvancePress(Notices& notices, const LifeWatch& watch) {
    using Behavior = PressInteraction::Behavior;
    const Behavior behavior = _interaction->behavior;
    if (_pressedThisFrame) {
        Emit(InputActionNotice::Kind::Started, notices, watch);
        _phase = InputActionPhase::Started;
        if (behavior != Behavior::ReleaseOnly) {
            Emit(InputActionNotice::Kind::Performed, notices, watch);
            _phase = InputActionPhase::Performed;
        }
    } else if (_releasedThisFrame && (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed)) {
        // PressOnly performed on the press, so its release cancels. ReleaseOnly performs for the
        // first time here, and any other behavior performs a second time.
        Emit(behavior == Behavior::PressOnly ? InputActionNotice::Kind::Canceled : InputActionNotice::Kind::Performed,
             notices, watch);
        _phase = InputActionPhase::Waiting;
    }
}

// Any actuation starts the action, but performing needs the press point of 0.5. Readings of 0.3,
// 0.6, 0.3, 0.6 and 0 give Started, Performed, nothing, Performed and Canceled.
void InputAction::AdvanceButton(bool actuated, Notices& notices, const LifeWatch& watch) {
    switch (_phase) {
    case InputActionPhase::Waiting:
        if (actuated) {
            Emit(InputActionNotice::Kind::Started, notices, watch);
            _phase = InputActionPhase::Started;
            // A digital button jumps from 0 to 1, so both notices have to come from the same
            // update.
            if (_pressed) {
                Emit(InputActionNotice::Kind::Performed, notices, watch);
                _phase = InputActionPhase::Performed;
            }
        }
        break;
    case InputActionPhase::Started:
        if (!actuated) {
            Emit(InputActionNotice::Kind::Canceled, notices, watch);
            _phase = InputActionPhase::Waiting;
        } else if (_pressed) {
            Emit(InputActionNotice::Kind::Performed, notices, watch);
            _phase = InputActionPhase::Performed;
        }
        break;
    case InputActionPhase::Performed:
        if (!actuated) {
            Emit(InputActionNotice::Kind::Canceled, notices, watch);
            _phase = InputActionPhase::Waiting;
        } else if (!_pressed) {
            _phase = InputActionPhase::Started; // eased off below the press point: a new press performs again
        }
        break;
    default: break;
    }
}

// The press point plays no part here: readings of 0.2, 0.4, 0.4 and 0 give Started and Performed,
// Performed, nothing, then Canceled.
void InputAction::AdvanceValue(bool actuated, bool changed, Notices& notices, const LifeWatch& watch) {
    if (_phase == InputActionPhase::Waiting) {
        if (actuated) {
            Emit(InputActionNotice::Kind::Started, notices, watch);
            Emit(InputActionNotice::Kind::Performed, notices, watch);
            _phase = InputActionPhase::Performed;
        }
    } else if (!actuated) {
        Emit(InputActionNotice::Kind::Canceled, notices, watch);
        _phase = InputActionPhase::Waiting;
    } else if (changed) {
        Emit(InputActionNotice::Kind::Performed, notices, watch);
    }
}

// Queues the notice at the end, so Started stays ahead of a Performed from the same update.
void InputAction::Emit(InputActionNotice::Kind kind, Notices& notices, const LifeWatch& watch) {
    notices.push_back({watch, this, kind, _enableCount});
}

void InputAction::Raise(const InputActionNotice& notice) {
    // When one update queues Started and Performed, _phase is already Performed; this lets the
    // first handler still see Started.
    _announcedPhase = PhaseOf(notice.kind);
    switch (notice.kind) {
    case InputActionNotice::Kind::Started: _started.Raise(); break;
    case InputActionNotice::Kind::Performed: _performed.Raise(); break;
    case InputActionNotice::Kind::Canceled: _canceled.Raise(); break;
    }
    // A handler may end the asset's life and this action with it, so the watch is read from the
    // notice before any member is touched again.
    if (!notice.assetWatch.Expired()) {
        _announcedPhase.reset();
    }
}

float InputAction::ReadFloat() const {
    // The kind is checked before the enabled state, so a read of the wrong type throws even while
    // the action is disabled.
    if (_valueKind != InputValueKind::Float) {
        throw std::logic_error("action " + Quoted(FullName()) + " gives Vector2 values, not float");
    }
    return IsEnabled() ? _value.x : 0.0f;
}

Vector2 InputAction::ReadVector2() const {
    if (_valueKind != InputValueKind::Vector2) {
        throw std::logic_error("action " + Quoted(FullName()) + " gives float values, not Vector2");
    }
    return IsEnabled() ? _value : Vector2::Zero();
}

} // namespace Engine

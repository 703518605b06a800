/*
 * Builds a map's actions from its description, attaches each binding to its action, and later
 * passes enable, disable and update calls on to the actions. Construction runs in a fixed order:
 * all actions first, since bindings refer to them by name, then the bindings in document order,
 * then the value kind of each action. While binding, one open composite is carried from step to
 * step and handed to its action when its run of parts ends. At run time _enabled decides whether
 * those calls reach the actions.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/ControlPath.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionError.h"
#include "engine/input/NameMatch.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string BindingPlace(const std::string& where, std::size_t index, const InputBinding& binding) {
    return where + ", bindings[" + std::to_string(index) + "] (path " + Quoted(binding.path) + ")";
}

// Serves actions without bindings, which have no source to take the kind from. Any other control
// type, an empty one included, counts as Float.
InputValueKind KindExpected(const InputAction& action) {
    return SameIgnoringCase(action.ExpectedControlType(), "Vector2") ||
                   SameIgnoringCase(action.ExpectedControlType(), "Delta") ||
                   SameIgnoringCase(action.ExpectedControlType(), "Stick")
               ? InputValueKind::Vector2
               : InputValueKind::Float;
}

[[noreturn]] void Fail(const std::string& place, const std::string& what) {
    throw InputActionError(place + ": " + what);
}

} // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, const InputActionAssetDescription::Map& description,
                               const std::string& prefix)
    : _asset(&asset), _name(description.name), _id(description.id), _bindings(description.bindings) {
    const std::string where = prefix + "map " + Quoted(_name);
    for (std::size_t i = 0; i < description.actions.size(); ++i) {
        const InputActionAssetDescription::Action& action = description.actions[i];
        const std::string place = where + ", actions[" + std::to_string(i) + "] " + Quoted(action.name);
        // A bare lookup of an action named "A/B" would be read as action B of map A.
        if (action.name.empty() || action.name.find('/') != std::string::npos) {
            throw InputActionError(place + ": an action needs a name without '/'");
        }
        // _actions holds just the actions built so far, so the later of two equal names is
        // reported.
        if (TryFindAction(action.name) != nullptr) {
            throw InputActionError(place + ": the map already has an action of that name");
        }
        // A std::invalid_argument from the InputAction constructor leaves here as an
        // InputActionError with the place added.
        try {
            _actions.push_back(std::unique_ptr<InputAction>(new InputAction(*this, action)));
        } catch (const std::invalid_argument& error) {
            throw InputActionError(place + ": " + error.what());
        }
    }
    BindAll(where);
}

void InputActionMap::BindAll(const std::string& where) {
    // A composite collects the part bindings that follow it; it goes to its action once complete.
    OpenComposite composite;
    // The action pointer in the composite stays valid during binding, as actions are separate heap
    // objects and _actions does not change. After the reset a repeated call does nothing.
    const auto closeComposite = [&] {
        if (composite) {
            composite->first->AddSource(std::move(composite->second));
            composite.reset();
        }
    };
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const InputBinding& binding = _bindings[i];
        const std::string place = BindingPlace(where, i, binding);
        // Parts must directly follow their composite. For composite, up, down, plain, the
        // composite is handed over at index 3 before the plain binding is bound, so sources join
        // in document order. A new composite also closes the previous one, which emplace in Bind
        // would otherwise discard.
        if (!binding.isPartOfComposite) {
            closeComposite();
        }
        // Fail throws InputActionError, a std::runtime_error, so its messages pass this catch
        // without getting the place twice.
        try {
            Bind(binding, place, composite);
        } catch (const std::invalid_argument& error) {
            Fail(place, error.what());
        }
    }
    // The last composite has no later binding to close it, and SettleValueKinds would miss its
    // source if it were still open.
    closeComposite();
    SettleValueKinds(where);
}

void InputActionMap::Bind(const InputBinding& binding, const std::string& place, OpenComposite& composite) {
    InputAction& action = BoundAction(binding, place, composite);
    if (binding.isComposite) {
        // A composite's path holds its type, not a control, so it is compared by name instead of
        // going through ControlPath::Parse.
        if (!SameIgnoringCase(binding.path, "2DVector")) {
            Fail(place, "unknown composite " + Quoted(binding.path) + " (known: \"2DVector\")");
        }
        composite.emplace(&action, BindingSource::Vector2Composite());
    } else if (binding.isPartOfComposite) {
        const auto part = BindingSource::PartFromName(binding.name);
        if (!part) {
            Fail(place, "unknown part name " + Quoted(binding.name) + " (known: up, down, left, right)");
        }
        // The composite holds a value here because BoundAction has thrown for a part with none
        // open.
        composite->second.AddPart(*part, ControlPath::Parse(binding.path));
    } else {
        action.AddSource(BindingSource(ControlPath::Parse(binding.path)));
    }
}

// Applies the rules that need the binding and the open composite together, then finds the action
// the binding feeds. Bind calls it first and relies on its checks.
InputAction& InputActionMap::BoundAction(const InputBinding& binding, const std::string& place,
                                         const OpenComposite& composite) const {
    if (!binding.interactions.empty()) {
        Fail(place, "interactions of a binding's own are not supported (got " + Quoted(binding.interactions) +
                        "); put them on the action");
    }
    if (!binding.processors.empty()) {
        Fail(place, "processors are not supported (got " + Quoted(binding.processors) + ")");
    }
    if (binding.isComposite && binding.isPartOfComposite) {
        Fail(place, "a binding cannot be a composite and a part of one");
    }
    if (binding.isPartOfComposite && !composite) {
        Fail(place, "a part of a composite must follow its composite binding");
    }
    // A part may leave its action out: it belongs to its composite's.
    const std::string& name =
        binding.isPartOfComposite && binding.action.empty() ? composite->first->Name() : binding.action;
    // Reached by plain and composite bindings, which must name their action themselves; a part
    // without one has already taken its composite's.
    if (name.empty()) {
        Fail(place, "the binding names no action");
    }
    // The search covers this map alone and case counts, so a binding to "jump" does not find
    // "Jump".
    InputAction* action = TryFindAction(name);
    if (action == nullptr) {
        Fail(place, "the binding names action " + Quoted(name) + ", which map " + Quoted(_name) + " lacks");
    }
    // Under a composite for Move, a part that names Look fails, while one that names Move or
    // nothing passes.
    if (binding.isPartOfComposite && composite->first != action) {
        Fail(place, "the part names action " + Quoted(name) + " but its composite belongs to " +
                        Quoted(composite->first->Name()));
    }
    return *action;
}

void InputActionMap::SettleValueKinds(const std::string& where) {
    for (const auto& action : _actions) {
        const std::vector<BindingSource>& sources = action->Sources();
        // The first source sets the kind and the rest must agree: Vector2 followed by Float
        // throws. The expected control type is not consulted once there is a source.
        const InputValueKind kind = sources.empty() ? KindExpected(*action) : sources.front().ValueKind();
        for (const BindingSource& source : sources) {
            if (source.ValueKind() != kind) {
                Fail(where + ", action " + Quoted(action->Name()), "its bindings give both float and Vector2 values");
            }
        }
        action->SetValueKind(kind);
    }
}

InputAction* InputActionMap::TryFindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action->Name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

InputAction& InputActionMap::FindAction(std::string_view name) const {
    if (InputAction* action = TryFindAction(name)) {
        return *action;
    }
    throw InputActionError("input actions " + Quoted(_asset->Name()) + ": map " + Quoted(_name) + " has no action " +
                           Quoted(name));
}

void InputActionMap::Enable() {
    // Running OnEnabled again would give actions already in progress a new starting point.
    if (_enabled) {
        return;
    }
    // Fetched before the flag is set: Devices throws once the input system is gone, and the map
    // then stays disabled.
    const InputDevices& devices = _asset->Devices();
    _enabled = true;
    for (const auto& action : _actions) {
        action->OnEnabled(devices);
    }
}

void InputActionMap::Disable() {
    if (!_enabled) {
        return;
    }
    _enabled = false;
    for (const auto& action : _actions) {
        action->OnDisabled();
    }
}

void InputActionMap::Update(const InputDevices& devices, std::vector<InputActionNotice>& notices,
                            const LifeWatch& assetWatch) {
    // The asset updates its maps without asking whether they are enabled, so a disabled one drops
    // out here and adds no notices.
    if (!_enabled) {
        return;
    }
    for (const auto& action : _actions) {
        action->Update(devices, notices, assetWatch);
    }
}

} // namespace Engine

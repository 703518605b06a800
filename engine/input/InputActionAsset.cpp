/*
 * Builds a set of action maps and control schemes from a document description, then answers
 * lookups and enable calls on it. The constructor does the validation: maps are built one by one,
 * ids and schemes are then checked across the whole document, and registration with the input
 * system comes last. Update is private and left to the InputSystem friend; it hands the device
 * state and the notice list down to the maps in document order. The input system is held as a bare
 * pointer, so the destructor and Devices consult _inputWatch before using it.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputActionError.h"
#include "engine/input/InputActionJson.h"
#include "engine/input/InputSystem.h"
#include "engine/input/NameMatch.h"

#include <set>
#include <stdexcept>

namespace Engine {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Identifiers are optional, but two parts of one document never share one.
void CheckIdsUnique(const InputActionAssetDescription& description, const std::string& prefix) {
    // One set serves maps, actions and bindings alike, so a binding that repeats a map's id fails
    // as well. Ids are compared exactly, case included.
    std::set<std::string, std::less<>> seen;
    const auto note = [&](const std::string& id, const std::string& place) {
        // An empty id means the part has none. It must be skipped before the insert, or two parts
        // without ids would clash.
        if (!id.empty() && !seen.insert(id).second) {
            throw InputActionError(prefix + place + ": id " + Quoted(id) + " is used twice in the document");
        }
    };
    for (const auto& map : description.maps) {
        const std::string where = "map " + Quoted(map.name);
        note(map.id, where);
        for (const auto& action : map.actions) {
            note(action.id, where + ", action " + Quoted(action.name));
        }
        // A binding's name may be empty or repeated, so the message places it by index.
        for (std::size_t i = 0; i < map.bindings.size(); ++i) {
            note(map.bindings[i].id, where + ", bindings[" + std::to_string(i) + "]");
        }
    }
}

} // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, InputSystem& input) {
    return std::make_unique<InputActionAsset>(ReadInputActionJson(json), input);
}

InputActionAsset::InputActionAsset(const InputActionAssetDescription& description, InputSystem& input)
    : _input(&input), _inputWatch(input.Watch()), _name(description.name), _controlSchemes(description.controlSchemes) {
    const std::string prefix = _name.empty() ? "input actions: " : "input actions " + Quoted(_name) + ": ";
    for (std::size_t i = 0; i < description.maps.size(); ++i) {
        const auto& map = description.maps[i];
        // '/' separates map from action in lookup paths, so TryFindAction could not reach a map
        // with one in its name.
        if (map.name.empty() || map.name.find('/') != std::string::npos) {
            throw InputActionError(prefix + "maps[" + std::to_string(i) + "]: a map needs a name without '/'");
        }
        // _maps holds just the maps before this one, so the later of two equal names is reported.
        // Case counts: "UI" and "ui" can coexist.
        if (TryFindMap(map.name) != nullptr) {
            throw InputActionError(prefix + "maps[" + std::to_string(i) + "]: a second map named " + Quoted(map.name));
        }
        // The map's constructor is private and open to this class as a friend, which
        // std::make_unique is not. The map keeps a pointer back to this asset.
        _maps.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, map, prefix)));
    }
    CheckIdsUnique(description, prefix);
    CheckSchemes(prefix);
    _input->Register(*this); // last: a document that fails to build never registers
}

InputActionAsset::~InputActionAsset() {
    // If the input system was destroyed first, _input dangles and must not be touched.
    if (!_inputWatch.Expired()) {
        _input->Unregister(*this);
    }
}

void InputActionAsset::CheckSchemes(const std::string& prefix) const {
    for (std::size_t i = 0; i < _controlSchemes.size(); ++i) {
        const InputControlScheme& scheme = _controlSchemes[i];
        const std::string place = prefix + "controlSchemes[" + std::to_string(i) + "] " + Quoted(scheme.name);
        if (scheme.name.empty()) {
            throw InputActionError(place + ": a control scheme needs a name");
        }
        // The lookup returns the first match, so a repeated name gives a smaller index than its
        // own: with one name at 0 and 2, i = 2 finds 0 and throws.
        if (FindControlSchemeIndex(scheme.name) != static_cast<int>(i)) {
            throw InputActionError(place + ": a second control scheme of that name");
        }
        for (const InputControlScheme::Device& device : scheme.devices) {
            const std::string_view path = device.devicePath;
            if (!SameIgnoringCase(path, "<Mouse>") && !SameIgnoringCase(path, "<Touchscreen>") &&
                !SameIgnoringCase(path, "<Keyboard>")) {
                throw InputActionError(place + ": unknown device " + Quoted(path) +
                                       " (known: <Mouse>, <Touchscreen>, <Keyboard>)");
            }
        }
    }
}

InputActionMap* InputActionAsset::TryFindMap(std::string_view name) const {
    for (const auto& map : _maps) {
        if (map->Name() == name) {
            return map.get();
        }
    }
    return nullptr;
}

InputActionMap& InputActionAsset::FindMap(std::string_view name) const {
    if (InputActionMap* map = TryFindMap(name)) {
        return *map;
    }
    throw InputActionError("input actions " + Quoted(_name) + " have no map " + Quoted(name));
}

InputAction* InputActionAsset::TryFindAction(std::string_view path) const {
    // Splits at the first '/': "Player/Jump" gives map "Player" and action "Jump". Action names
    // cannot contain '/', so "A/B/C" finds nothing.
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = TryFindMap(path.substr(0, slash));
        return map != nullptr ? map->TryFindAction(path.substr(slash + 1)) : nullptr;
    }
    // When two maps have an action of this name, the earlier map wins; the later one needs its
    // full path.
    for (const auto& map : _maps) {
        if (InputAction* action = map->TryFindAction(path)) {
            return action;
        }
    }
    return nullptr;
}

InputAction& InputActionAsset::FindAction(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        // Uses the throwing lookups of both levels, so the error tells whether the map or the
        // action is missing.
        return FindMap(path.substr(0, slash)).FindAction(path.substr(slash + 1));
    }
    if (InputAction* action = TryFindAction(path)) {
        return *action;
    }
    throw InputActionError("input actions " + Quoted(_name) + " have no action " + Quoted(path) + " in any map");
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _controlSchemes.size(); ++i) {
        if (_controlSchemes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A disabled map asks Devices for the current state, so this throws std::logic_error once the
// input system is gone. Maps already enabled return at once.
void InputActionAsset::Enable() {
    for (const auto& map : _maps) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) {
        map->Disable();
    }
}

bool InputActionAsset::IsEnabled() const {
    for (const auto& map : _maps) {
        if (map->IsEnabled()) {
            return true;
        }
    }
    return false;
}

const InputDevices& InputActionAsset::Devices() const {
    if (_inputWatch.Expired()) {
        throw std::logic_error("input actions " + Quoted(_name) + " outlived the input system");
    }
    return _input->Devices();
}

void InputActionAsset::Update(const InputDevices& devices, std::vector<InputActionNotice>& notices) {
    // Notices carry a watch on the asset because they are raised after this pass, when the asset
    // may be gone.
    const LifeWatch watch = Watch();
    for (const auto& map : _maps) {
        map->Update(devices, notices, watch);
    }
}

} // namespace Engine

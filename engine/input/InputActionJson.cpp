/*
 * Turns JSON text into an InputActionAssetDescription, checking shape rather than meaning: keys,
 * value types and required entries are settled here, while names, ids and references are left to
 * the InputActionAsset and InputActionMap constructors. ReadInputActionJson parses the text, works
 * out the message prefix and walks the document through nested ObjectReader instances. Each reader
 * carries its own place, which grows at every array step, so an error names the path to the fault.
 * The first fault throws, and no partial description is returned.
 */
#include "engine/input/InputActionJson.h"

#include "engine/input/InputActionError.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <utility>

namespace Engine {
namespace {

using Json = nlohmann::json;

// Required means the key must be present; an empty string under it still passes here.
enum class Need { Required, Optional };

// Reads one JSON object at a named place of the document and reports every fault there.
class ObjectReader {
public:
    // Keeps references to value and prefix, so both must outlive the reader, while the place is
    // its own copy. All three are set before the check because Fail reads them.
    ObjectReader(const Json& value, std::string place, const std::string& prefix)
        : _value(value), _place(std::move(place)), _prefix(prefix) {
        if (!_value.is_object()) {
            Fail(std::string("must be an object, not ") + _value.type_name());
        }
    }

    // Makes a misspelt optional key an error; without this the key would count as absent and its
    // default would be used silently.
    void AllowOnly(std::initializer_list<const char*> known) const {
        for (const auto& item : _value.items()) {
            bool found = false;
            for (const char* key : known) {
                found = found || item.key() == key;
            }
            if (!found) {
                std::string list;
                for (const char* key : known) {
                    list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
                }
                Fail("unknown key \"" + item.key() + "\" (known: " + list + ")");
            }
        }
    }

    std::string String(const char* key, Need need = Need::Optional) const {
        // Null here means an optional key that is absent, since Find has already thrown for a
        // required one.
        const Json* value = Find(key, need);
        if (value == nullptr) {
            return {};
        }
        // A JSON null is a value of the wrong type, not an absent key, so "id": null throws.
        if (!value->is_string()) {
            Fail(std::string("key \"") + key + "\" must be a string, not " + value->type_name());
        }
        return value->get<std::string>();
    }

    bool Bool(const char* key) const {
        const Json* value = Find(key, Need::Optional);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            Fail(std::string("key \"") + key + "\" must be true or false, not " + value->type_name());
        }
        return value->get<bool>();
    }

    // Calls read(item, place) for every element of the array under `key`.
    template <class Read>
    void EachOf(const char* key, Need need, Read read) const {
        const Json* value = Find(key, need);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            Fail(std::string("key \"") + key + "\" must be an array, not " + value->type_name());
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& item = (*value)[i];
            // For the third action of a first map named Player this gives maps[0] "Player",
            // actions[2]. An empty _place marks the top level and adds no comma.
            std::string place = (_place.empty() ? "" : _place + ", ") + key + "[" + std::to_string(i) + "]";
            // The item has not been checked yet and may be a number or lack a name. Each test
            // guards the next, as reading a missing key through a const Json is undefined.
            if (item.is_object() && item.contains("name") && item["name"].is_string() &&
                !item["name"].get<std::string>().empty()) {
                place += " \"" + item["name"].get<std::string>() + "\"";
            }
            read(item, place);
        }
    }

private:
    // The pointer leads into the document itself, so it holds as long as the JSON is left
    // unchanged.
    const Json* Find(const char* key, Need need) const {
        const auto it = _value.find(key);
        if (it == _value.end()) {
            if (need == Need::Required) {
                Fail(std::string("missing key \"") + key + "\"");
            }
            return nullptr;
        }
        return &*it;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw InputActionError(_prefix + (_place.empty() ? "top level" : _place) + ": " + what);
    }

    const Json& _value;
    std::string _place;
    const std::string& _prefix;
};

// A key read below must also be in the AllowOnly list. That check runs first, so an action with
// "nme" instead of "name" is told of the unknown key rather than the missing one.
InputActionAssetDescription::Action ReadAction(const ObjectReader& in) {
    in.AllowOnly({"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
    InputActionAssetDescription::Action action;
    action.name = in.String("name", Need::Required);
    action.type = in.String("type", Need::Required);
    action.id = in.String("id");
    action.expectedControlType = in.String("expectedControlType");
    action.processors = in.String("processors");
    action.interactions = in.String("interactions");
    action.initialStateCheck = in.Bool("initialStateCheck");
    return action;
}

// The two flags are copied as they stand; a binding with both set gets through here and is refused
// in InputActionMap::BoundAction.
InputBinding ReadBinding(const ObjectReader& in) {
    in.AllowOnly(
        {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"});
    InputBinding binding;
    binding.name = in.String("name");
    binding.id = in.String("id");
    binding.path = in.String("path", Need::Required);
    binding.interactions = in.String("interactions");
    binding.processors = in.String("processors");
    binding.groups = in.String("groups");
    binding.action = in.String("action");
    binding.isComposite = in.Bool("isComposite");
    binding.isPartOfComposite = in.Bool("isPartOfComposite");
    return binding;
}

// Takes the prefix separately because the nested device readers need it and ObjectReader keeps its
// own private.
InputControlScheme ReadScheme(const ObjectReader& in, const std::string& prefix) {
    in.AllowOnly({"name", "bindingGroup", "devices"});
    InputControlScheme scheme;
    scheme.name = in.String("name", Need::Required);
    scheme.bindingGroup = in.String("bindingGroup");
    in.EachOf("devices", Need::Optional, [&](const Json& item, const std::string& place) {
        const ObjectReader device(item, place, prefix);
        device.AllowOnly({"devicePath", "isOptional", "isOR"});
        // The values go in by position. Both flags are bool, so swapping them would still compile.
        scheme.devices.push_back(
            {device.String("devicePath", Need::Required), device.Bool("isOptional"), device.Bool("isOR")});
    });
    return scheme;
}

// Runs before the document is known to be an object, so it tests each step and falls back to the
// nameless prefix. A top-level array gets "input actions: " and then fails in the ObjectReader
// constructor with "top level: must be an object, not array".
std::string PrefixFor(const Json& document) {
    if (document.is_object() && document.contains("name") && document["name"].is_string() &&
        !document["name"].get<std::string>().empty()) {
        return "input actions \"" + document["name"].get<std::string>() + "\": ";
    }
    return "input actions: ";
}

} // namespace

InputActionAssetDescription ReadInputActionJson(std::string_view json) {
    Json document;
    try {
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
        // Callers see InputActionError here instead of the JSON library's own parse error. Empty
        // text ends up here too.
        throw InputActionError(std::string("input actions: not valid JSON: ") + error.what());
    }
    const std::string prefix = PrefixFor(document);
    const ObjectReader top(document, "", prefix);
    top.AllowOnly({"name", "maps", "controlSchemes"});

    InputActionAssetDescription asset;
    asset.name = top.String("name");
    // The key must be there, but an empty array is accepted and gives an asset without maps.
    top.EachOf("maps", Need::Required, [&](const Json& item, const std::string& place) {
        const ObjectReader in(item, place, prefix);
        in.AllowOnly({"name", "id", "actions", "bindings"});
        InputActionAssetDescription::Map map;
        map.name = in.String("name", Need::Required);
        map.id = in.String("id");
        in.EachOf("actions", Need::Optional, [&](const Json& action, const std::string& actionPlace) {
            map.actions.push_back(ReadAction(ObjectReader(action, actionPlace, prefix)));
        });
        // Document order is kept, and InputActionMap::BindAll depends on it: a composite's parts
        // are the bindings that follow it.
        in.EachOf("bindings", Need::Optional, [&](const Json& binding, const std::string& bindingPlace) {
            map.bindings.push_back(ReadBinding(ObjectReader(binding, bindingPlace, prefix)));
        });
        asset.maps.push_back(std::move(map));
    });
    top.EachOf("controlSchemes", Need::Optional, [&](const Json& item, const std::string& place) {
        asset.controlSchemes.push_back(ReadScheme(ObjectReader(item, place, prefix), prefix));
    });
    return asset;
}

} // namespace Engine

/*
 * Builds small action documents, loads them into an input system of its own and records the events
 * an action raises, so that a test can compare them by name. The pieces chain: a document goes
 * into LoadEnabled, the action it returns goes into an EventLog, input is fed through the
 * fixture's system, Frame steps it and Take reads what was raised. The fixture owns a single
 * asset, so another load destroys the previous one and whatever still refers to it dangles.
 */
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A document with one map "Map" holding one action "Act" bound to `paths`.
inline std::string OneActionDocument(const std::string& type, const std::string& interactions,
                                     const std::vector<std::string>& paths, bool initialStateCheck = false) {
    // The comma goes in front of each entry but the first: two paths give two objects with one
    // comma between them, no paths give an empty array. Arguments are pasted in as they are, so a
    // quote or backslash in them must already be escaped for JSON.
    std::string bindings;
    for (const std::string& path : paths) {
        bindings += std::string(bindings.empty() ? "" : ",") + R"({"path": ")" + path + R"(", "action": "Act"})";
    }
    return R"({"name": "Test", "maps": [{"name": "Map", "actions": [{"name": "Act", "type": ")" + type +
           R"(", "interactions": ")" + interactions + R"(", "initialStateCheck": )" +
           (initialStateCheck ? "true" : "false") + R"(}], "bindings": [)" + bindings + "]}]}";
}

// Writes the events an action raises as "started", "performed", "canceled", each with the phase
// the action reports inside the handler.
class EventLog {
public:
    // The handlers hold this log's address and are not removed here, so the log must stay where it
    // is for as long as the action can raise events.
    explicit EventLog(Engine::InputAction& action) {
        action.Started().Add([this, &action] { Note("started", action); });
        action.Performed().Add([this, &action] { Note("performed", action); });
        action.Canceled().Add([this, &action] { Note("canceled", action); });
    }

    // The events since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(_events);
        // A moved-from vector is valid but not promised to be empty; the clear makes the next call
        // start from nothing.
        _events.clear();
        return taken;
    }
    bool PhasesMatchedEvents() const { return _phasesMatched; }

private:
    void Note(const char* event, const Engine::InputAction& action) {
        using Engine::InputActionPhase;
        const std::string name = event;
        const InputActionPhase expected = name == "started"     ? InputActionPhase::Started
                                          : name == "performed" ? InputActionPhase::Performed
                                                                : InputActionPhase::Canceled;
        // Once false it stays false, so a single check at the end of a test also covers events
        // already taken.
        _phasesMatched = _phasesMatched && action.Phase() == expected;
        _events.push_back(name);
    }

    std::vector<std::string> _events;
    bool _phasesMatched = true;
};

// An input system with one asset; Frame() runs the input step of one frame.
class InputFixture {
public:
    Engine::InputActionAsset& Load(const std::string& json) {
        // The new asset is built before the assignment destroys the old one. If FromJson throws,
        // the old asset stays in place.
        asset = Engine::InputActionAsset::FromJson(json, input);
        return *asset;
    }
    Engine::InputAction& LoadEnabled(const std::string& json, const std::string& action = "Map/Act") {
        Load(json).Enable();
        return asset->FindAction(action);
    }
    void Frame() { input.BeginFrame(); }

    // Declared before the asset and so destroyed after it: the asset goes while the system it was
    // built with still exists.
    Engine::InputSystem input;
    std::unique_ptr<Engine::InputActionAsset> asset;
};

inline std::string ReadSourceFile(const std::string& relativePath) {
    // The path is taken from the source tree, so the test's working directory does not matter.
    std::ifstream file(std::string(HORDE_SOURCE_DIR) + "/" + relativePath);
    if (!file) {
        throw std::runtime_error("cannot open " + relativePath + " in the source tree");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

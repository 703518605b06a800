/*
 * Stores handlers under method names and runs those of a given name, so that an action set as text
 * can reach a C++ member function.
 */
#include "engine/ui/ClickActionTable.h"

namespace Engine {

// The map compares string views directly, so a std::string key is built only for a name not yet
// bound. Binding a name again adds a handler and replaces none.
void ClickActionTable::Bind(std::string_view method, Handler handler) {
    auto found = _handlers.find(method);
    if (found == _handlers.end()) {
        found = _handlers.emplace(std::string(method), std::vector<Handler>{}).first;
    }
    found->second.push_back(std::move(handler));
}

std::vector<std::string> ClickActionTable::Methods() const {
    std::vector<std::string> methods;
    for (const auto& [method, handlers] : _handlers) {
        methods.push_back(method);
    }
    return methods;
}

bool ClickActionTable::Invoke(std::string_view method, const std::string& argument) const {
    const auto found = _handlers.find(method);
    if (found == _handlers.end()) {
        return false;
    }
    // A copy: a handler may destroy the receiver (a scene reload is deferred, a Destroy too).
    const std::vector<Handler> handlers = found->second;
    for (const Handler& handler : handlers) {
        handler(argument);
    }
    return true;
}

} // namespace Engine

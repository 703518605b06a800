/*
 * Keeps a list of handlers for each method name and runs them when that name is invoked; an empty
 * name or handler throws at binding, so Invoke can call what it finds unchecked.
 */
#include "engine/animation/AnimationEventTable.h"

#include <stdexcept>

namespace Engine {

void AnimationEventTable::Bind(std::string_view method, std::function<void()> handler) {
    if (method.empty()) {
        throw std::invalid_argument("animation event table: a handler is bound to an empty method name");
    }
    if (!handler) {
        throw std::invalid_argument("animation event table: the handler bound to \"" + std::string(method) +
                                    "\" is empty");
    }
    // The map's std::less<> compares a string_view directly, so a std::string key is built only
    // for a name's first handler.
    auto it = _handlers.find(method);
    if (it == _handlers.end()) {
        it = _handlers.emplace(std::string(method), std::vector<std::function<void()>>{}).first;
    }
    it->second.push_back(std::move(handler));
}

bool AnimationEventTable::Invoke(std::string_view method) const {
    const auto it = _handlers.find(method);
    if (it == _handlers.end()) {
        return false;
    }
    for (const std::function<void()>& handler : it->second) {
        handler();
    }
    return true;
}

} // namespace Engine

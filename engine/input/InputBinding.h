#pragma once

#include <string>
#include <string_view>

namespace Engine {

// One binding of an action map, as the document states it. A composite binding ("2DVector") is
// followed by its parts, each with isPartOfComposite set and the part's name ("up", ...).
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups; // binding groups separated by ';' ("Touch;Keyboard")
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    bool InGroup(std::string_view group) const {
        std::string_view rest = groups;
        while (!rest.empty()) {
            const std::size_t semicolon = rest.find(';');
            if (rest.substr(0, semicolon) == group) {
                return true;
            }
            rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        }
        return false;
    }
};

} // namespace Engine

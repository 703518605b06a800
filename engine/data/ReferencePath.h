#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A reference as designers write it:
//   "Level1/Spawner"   an object of the same scene, by its path of names from a root object;
//   "@Zombie"          the root of the template "Zombie";
//   "@Zombie/Model/L1" an object inside that template, by its path below the root.
// What the field's type asks for (the object, or its component of that type) is taken from there.
struct ReferencePath {
    std::string templateId;         // empty for a path in the same scene
    std::vector<std::string> names; // from a scene root, or below the template root

    bool InTemplate() const { return !templateId.empty(); }

    // Throws ValueMismatch for an empty reference, an empty name ("A//B") or an empty template id.
    static ReferencePath Parse(std::string_view text);
};

} // namespace Engine

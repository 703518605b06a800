/*
 * Splits a written reference into an optional template id and a list of names, without looking up
 * any object.
 */
#include "engine/data/ReferencePath.h"

#include "engine/data/ValueMismatch.h"

namespace Engine {

namespace {
// whole is the full reference for the message, as text may lack the template part.
std::vector<std::string> SplitNames(std::string_view text, std::string_view whole) {
    std::vector<std::string> names;
    while (true) {
        const std::size_t slash = text.find('/');
        const std::string_view name = text.substr(0, slash);
        if (name.empty()) {
            throw ValueMismatch("reference \"" + std::string(whole) + "\" has an empty name in its path");
        }
        names.emplace_back(name);
        if (slash == std::string_view::npos) {
            return names;
        }
        // A trailing slash leaves text empty, so "A/" fails on the next pass as an empty name.
        text.remove_prefix(slash + 1);
    }
}
} // namespace

ReferencePath ReferencePath::Parse(std::string_view text) {
    if (text.empty()) {
        throw ValueMismatch("empty reference (use null for none)");
    }
    ReferencePath path;
    if (text.front() != '@') {
        path.names = SplitNames(text, text);
        return path;
    }
    const std::size_t slash = text.find('/');
    // For "@Zombie/Model" slash is 7, so six characters from index 1 give "Zombie"; without a
    // slash the rest of the text is the id.
    path.templateId = std::string(text.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    if (path.templateId.empty()) {
        throw ValueMismatch("reference \"" + std::string(text) + R"(" names no template after "@")");
    }
    if (slash != std::string_view::npos) {
        path.names = SplitNames(text.substr(slash + 1), text);
    }
    return path;
}

} // namespace Engine

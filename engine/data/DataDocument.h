#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

// One parsed designer file. Immutable once read: catalog entries point into it.
struct DataDocument {
    std::string file;
    nlohmann::json root;
};

} // namespace Engine

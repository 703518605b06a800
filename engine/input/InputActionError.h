#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A bad input-action document, or a lookup of a map or action that does not exist.
class InputActionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine

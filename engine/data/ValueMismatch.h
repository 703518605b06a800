#pragma once

#include <stdexcept>

namespace Engine {

// A JSON value that does not fit the field it is read into; the message says what was expected
// and what was found ("expected a number, got \"fast\""). Readers turn it into a DataError that
// names the file, the object and the field.
class ValueMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine

#pragma once

#include <cstdint>

namespace Engine {

// Names one routine started on a RoutineScheduler. Ids are never reused, so an id kept
// after its routine finished simply answers "not running". The default id names nothing.
class RoutineId {
public:
    RoutineId() = default;
    explicit RoutineId(std::uint64_t value) : _value(value) {}

    bool Valid() const { return _value != 0; }
    std::uint64_t Value() const { return _value; }

    friend bool operator==(RoutineId, RoutineId) = default;

private:
    std::uint64_t _value = 0;
};

} // namespace Engine

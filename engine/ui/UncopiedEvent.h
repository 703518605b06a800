#pragma once

#include "engine/core/Event.h"

namespace Engine {

// An event whose handlers stay with the component they were added to: a copy of the component
// (a template's instance) starts with none, so it never calls into the source's tree.
class UncopiedEvent : public Event {
public:
    UncopiedEvent() = default;
    UncopiedEvent(const UncopiedEvent&) : Event() {} // NOLINT(bugprone-copy-constructor-init): starts empty
    UncopiedEvent& operator=(const UncopiedEvent&) {
        Clear();
        return *this;
    }
    UncopiedEvent(UncopiedEvent&&) = delete;
    UncopiedEvent& operator=(UncopiedEvent&&) = delete;
    ~UncopiedEvent() = default;
};

} // namespace Engine

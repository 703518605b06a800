#pragma once

#include <string>
#include <vector>

namespace Engine {

// A control scheme: the binding group it stands for and the devices it asks for ("<Touchscreen>").
// Kept as data: every binding stays active whatever devices are present.
struct InputControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

} // namespace Engine

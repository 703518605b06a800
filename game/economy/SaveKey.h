#pragma once

#include <string>
#include <utility>

// One key of the save store with the type of its value and the value a load gives when the key
// has never been saved. The game only loads with this default and saves whole values; it never
// asks whether a key exists, lists keys or deletes one.
template <class T>
struct SaveKey {
    std::string name;
    T defaultValue;
};

#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordRegistry.h"

#include <initializer_list>

namespace Engine {

// Every component and record type that designer files of a program may name.
struct DataTypes {
    ComponentRegistry components;
    RecordRegistry records;
};

// Each module with designer-set types offers one registration function of this shape (for
// example `void RegisterUiDataTypes(DataTypes&)` beside its components); the program's
// composition root collects them once with MakeDataTypes({&RegisterUiDataTypes, ...}).
using DataTypeRegistration = void (*)(DataTypes& types);

DataTypes MakeDataTypes(std::initializer_list<DataTypeRegistration> registrations);

} // namespace Engine

/*
 * Runs the given registration functions in list order on one DataTypes and returns it.
 */
#include "engine/data/DataTypes.h"

namespace Engine {

DataTypes MakeDataTypes(std::initializer_list<DataTypeRegistration> registrations) {
    DataTypes types;
    for (DataTypeRegistration registration : registrations) {
        registration(types);
    }
    return types;
}

} // namespace Engine

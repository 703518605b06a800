#pragma once

#include "engine/data/DataLocation.h"

#include <memory>
#include <string_view>
#include <typeinfo>

namespace Engine {

class LayerTable;
class ReferenceField;

// What a FieldReader needs from the build it reads for: the layer names, and the objects,
// components, templates and records that references name. Failures are DataErrors at `where`.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    virtual const LayerTable& Layers() const = 0;
    // Points `field` at what `reference` ("Level1/Spawner", "@Zombie/Model") names.
    virtual void Resolve(std::string_view reference, ReferenceField& field, const DataLocation& where) = 0;
    // The record `id`, which must be of `type`.
    virtual std::shared_ptr<const void> Record(std::string_view id, const std::type_info& type,
                                               const DataLocation& where) = 0;
};

} // namespace Engine

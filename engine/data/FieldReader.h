#pragma once

#include "engine/data/DataLocation.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonObjectReader.h"
#include "engine/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Engine {

// Fills the fields a component or record visits from their JSON in a designer file, resolving
// references and records through its FieldContext. Every mistake is a DataError naming the file,
// the object and the field ("SoldierSpawner.delay", "Spawner.points[2]"); fields the JSON leaves
// out keep their initial values unless required.
class FieldReader final : public FieldVisitor {
public:
    enum class Source {
        Members, // `source` is an object with one member per field; where.field names the owner
        Element, // `source` is one list element, whatever key it is visited under; where.field names it
    };

    FieldReader(FieldContext& context, const nlohmann::json& source, DataLocation where, Source kind);

    // Members only: throws DataError for a member that no visited field claimed.
    void RejectUnknownFields() const;

protected:
    void OnBool(const FieldKey& key, bool& value) override;
    void OnInt(const FieldKey& key, int& value) override;
    void OnFloat(const FieldKey& key, float& value) override;
    void OnString(const FieldKey& key, std::string& value) override;
    void OnVector2(const FieldKey& key, Vector2& value) override;
    void OnVector3(const FieldKey& key, Vector3& value) override;
    void OnRotation(const FieldKey& key, Quaternion& value) override;
    void OnColor(const FieldKey& key, Color& value) override;
    void OnCurve(const FieldKey& key, AnimationCurve& value) override;
    void OnLayerMask(const FieldKey& key, LayerMask& value) override;
    void OnEnum(const FieldKey& key, EnumField& field) override;
    void OnReference(const FieldKey& key, ReferenceField& field) override;
    void OnRecord(const FieldKey& key, RecordField& field) override;
    void OnList(const FieldKey& key, ListField& field) override;
    void OnStruct(const FieldKey& key, StructField& field) override;

private:
    // The JSON for the field, or null when a file leaves an optional field out.
    const nlohmann::json* Find(const FieldKey& key);
    DataLocation LocationOf(const FieldKey& key) const;
    template <class T, class Convert>
    void ReadValue(const FieldKey& key, T& value, Convert convert);
    // For references and records: null clears an optional one.
    const nlohmann::json* FindNamed(const FieldKey& key, const char* expected);

    FieldContext* _context;
    const nlohmann::json* _source;
    DataLocation _where;
    std::optional<JsonObjectReader> _members; // Source::Members only
};

} // namespace Engine

/*
 * Fills C++ fields from JSON as a component, record or struct visits them. Each handler fetches
 * its JSON through Find, converts or resolves it, and reports a bad value as a DataError placed by
 * LocationOf. Lists and structs recurse: OnList makes a reader per element and OnStruct one for
 * the nested object, each with a longer location. Visit the fields first and call
 * RejectUnknownFields last, since a name counts as known only once it has been visited.
 */
#include "engine/data/FieldReader.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ValueMismatch.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"

namespace Engine {

// Keeps pointers to the context and the JSON, so both must outlive the reader. With
// Source::Members, building _members throws a DataError when the source is not an object.
FieldReader::FieldReader(FieldContext& context, const nlohmann::json& source, DataLocation where, Source kind)
    : _context(&context), _source(&source), _where(std::move(where)) {
    if (kind == Source::Members) {
        _members.emplace(source, _where, "field");
    }
}

// Does nothing for Source::Element, where there are no member names to check.
void FieldReader::RejectUnknownFields() const {
    if (_members) {
        _members->RejectUnknown();
    }
}

const nlohmann::json* FieldReader::Find(const FieldKey& key) {
    // An element reader hands out its one value for whatever key is asked, so it never returns
    // null here and key.required plays no part.
    if (!_members) {
        return _source;
    }
    // The lookup also marks the name as known, even when the member is absent.
    const nlohmann::json* value = _members->Find(key.name);
    if (value == nullptr && key.required) {
        throw DataError(LocationOf(key), "required field is missing");
    }
    return value;
}

// With members the key is appended: owner "SoldierSpawner" and key "delay" give
// "SoldierSpawner.delay". An element's location already ends in its index, such as
// "Spawner.points[2]", so it is used unchanged.
DataLocation FieldReader::LocationOf(const FieldKey& key) const {
    return _members ? _where.WithField(_where.Member(std::string(key.name))) : _where;
}

template <class T, class Convert>
void FieldReader::ReadValue(const FieldKey& key, T& value, Convert convert) {
    const nlohmann::json* json = Find(key);
    if (json == nullptr) {
        return;
    }
    try {
        // ValueMismatch carries only a message, so the location is added below. The field is
        // assigned after convert returns, so a failed conversion leaves it as it was.
        value = convert(*json);
    } catch (const ValueMismatch& mismatch) {
        throw DataError(LocationOf(key), mismatch.what());
    }
}

void FieldReader::OnBool(const FieldKey& key, bool& value) { ReadValue(key, value, JsonValues::ToBool); }
void FieldReader::OnInt(const FieldKey& key, int& value) { ReadValue(key, value, JsonValues::ToInt); }
void FieldReader::OnFloat(const FieldKey& key, float& value) { ReadValue(key, value, JsonValues::ToFloat); }
void FieldReader::OnString(const FieldKey& key, std::string& value) { ReadValue(key, value, JsonValues::ToString); }
void FieldReader::OnVector2(const FieldKey& key, Vector2& value) { ReadValue(key, value, JsonValues::ToVector2); }
void FieldReader::OnVector3(const FieldKey& key, Vector3& value) { ReadValue(key, value, JsonValues::ToVector3); }
void FieldReader::OnRotation(const FieldKey& key, Quaternion& value) { ReadValue(key, value, JsonValues::ToRotation); }
void FieldReader::OnColor(const FieldKey& key, Color& value) { ReadValue(key, value, JsonValues::ToColor); }
void FieldReader::OnCurve(const FieldKey& key, AnimationCurve& value) { ReadValue(key, value, JsonValues::ToCurve); }

void FieldReader::OnLayerMask(const FieldKey& key, LayerMask& value) {
    const LayerTable& layers = _context->Layers();
    ReadValue(key, value, [&layers](const nlohmann::json& json) { return JsonValues::ToLayerMask(json, layers); });
}

void FieldReader::OnEnum(const FieldKey& key, EnumField& field) {
    const nlohmann::json* json = Find(key);
    if (json == nullptr) {
        return;
    }
    std::string names;
    // Matches names exactly, case included, and collects them on the way so that a miss can list
    // the choices. JSON that is not a string ends in the error too, null included.
    for (std::size_t i = 0; i < field.Count(); ++i) {
        if (json->is_string() && json->get_ref<const std::string&>() == field.NameAt(i)) {
            field.Set(i);
            return;
        }
        names += (i == 0 ? "\"" : ", \"") + std::string(field.NameAt(i)) + "\"";
    }
    throw DataError(LocationOf(key), "expected one of " + names + ", got " + JsonValues::Describe(*json));
}

// Returns the JSON only when it is a string. A null result means either that an optional field was
// left out or that it holds an explicit null, and the callers tell the two apart.
const nlohmann::json* FieldReader::FindNamed(const FieldKey& key, const char* expected) {
    const nlohmann::json* json = Find(key);
    if (json == nullptr || json->is_string()) {
        return json;
    }
    if (!json->is_null()) {
        throw DataError(LocationOf(key), std::string("expected ") + expected + ", got " + JsonValues::Describe(*json));
    }
    if (key.required) {
        throw DataError(LocationOf(key), "required, so it cannot be null");
    }
    return nullptr;
}

void FieldReader::OnReference(const FieldKey& key, ReferenceField& field) {
    const nlohmann::json* json = FindNamed(key, R"(a reference such as "Level1/Spawner" or "@Template/Child")");
    if (json == nullptr) {
        // An element reader gets here only through an explicit null; for members, the object is
        // asked whether the key is there. An absent key leaves the field's initial value.
        if (!_members || _members->Object().contains(key.name)) {
            field.Clear(); // an explicit null
        }
        return;
    }
    _context->Resolve(json->get_ref<const std::string&>(), field, LocationOf(key));
}

void FieldReader::OnRecord(const FieldKey& key, RecordField& field) {
    const nlohmann::json* json = FindNamed(key, "a record id");
    if (json == nullptr) {
        if (!_members || _members->Object().contains(key.name)) {
            field.Clear();
        }
        return;
    }
    // The record comes back as an untyped pointer, so the expected type goes along for the context
    // to check.
    field.Set(_context->Record(json->get_ref<const std::string&>(), field.RecordType(), LocationOf(key)));
}

void FieldReader::OnList(const FieldKey& key, ListField& field) {
    const nlohmann::json* json = Find(key);
    if (json == nullptr) {
        return;
    }
    const DataLocation where = LocationOf(key);
    if (!json->is_array()) {
        throw DataError(where, "expected a list, got " + JsonValues::Describe(*json));
    }
    // Sized first so that every index visited below exists. A failure at a later index leaves the
    // earlier elements already filled.
    field.Resize(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        FieldReader element(*_context, (*json)[i], where.WithField(where.field + "[" + std::to_string(i) + "]"),
                            Source::Element);
        // Elements are visited as not required, so a null reference or record in a list clears
        // that entry instead of being an error.
        field.VisitElement(i, element, FieldKey{key.name, false});
    }
}

void FieldReader::OnStruct(const FieldKey& key, StructField& field) {
    const nlohmann::json* json = Find(key);
    if (json == nullptr) {
        return;
    }
    FieldReader members(*_context, *json, LocationOf(key), Source::Members);
    field.VisitMembers(members);
    // The struct's names are known only after VisitMembers; checking earlier would refuse valid
    // members.
    members.RejectUnknownFields();
}

} // namespace Engine

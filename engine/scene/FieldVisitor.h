#pragma once

#include "engine/scene/CloneMap.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class AnimationCurve;
class Component;
class FieldVisitor;
class SceneObject;
struct Color;
struct LayerMask;
struct Quaternion;
struct Vector2;
struct Vector3;

// The name of one designer-set field and whether a file must give it. A field that is not
// required keeps its member's initial value when a file leaves it out.
struct FieldKey {
    std::string_view name;
    bool required = false;
};

// One value of an enumeration with the name designers write for it. An enumeration becomes a
// field type by a function found next to it (by argument-dependent lookup), e.g.
//   constexpr auto EnumNames(EZombieType) { return std::array{EnumName<EZombieType>{...}, ...}; }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// Type-erased access to the fields that are not plain values; visitors see only these.
class EnumField {
public:
    virtual ~EnumField() = default;
    virtual std::size_t Count() const = 0;
    virtual std::string_view NameAt(std::size_t index) const = 0;
    virtual void Set(std::size_t index) = 0;
};

// A Handle<SceneObject> (any object) or a Handle<T> of a component type T.
class ReferenceField {
public:
    virtual ~ReferenceField() = default;
    virtual bool ToObject() const = 0;
    virtual const std::type_info& TargetType() const = 0;
    // Whether `component` can be the target (is a T).
    virtual bool Accepts(Component& component) const = 0;
    virtual void SetObject(SceneObject& object) = 0;
    virtual void SetComponent(Component& component) = 0;
    virtual void Clear() = 0;
    virtual void Remap(const CloneMap& map) = 0;
};

// A std::shared_ptr<const R> to a shared, read-only record.
class RecordField {
public:
    virtual ~RecordField() = default;
    virtual const std::type_info& RecordType() const = 0;
    // `record` must point to an R.
    virtual void Set(std::shared_ptr<const void> record) = 0;
    virtual void Clear() = 0;
};

// A std::vector of any field type; each element is visited under the list's key.
class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(std::size_t index, FieldVisitor& visitor, const FieldKey& key) = 0;
};

// A plain struct with its own VisitFields(FieldVisitor&) (a {Key, Value} pair, a record).
class StructField {
public:
    virtual ~StructField() = default;
    virtual void VisitMembers(FieldVisitor& visitor) = 0;
};

// Walks the designer-set fields of a component or record. Each type declares its fields once:
//   void VisitFields(FieldVisitor& fields) override {
//       fields.Field("speed", speed);        // optional: the initial value stays when absent
//       fields.Required("target", target);   // a file must give it
//   }
// Field types: bool, int, float, std::string, Vector2, Vector3, Quaternion, Color,
// AnimationCurve, LayerMask, enumerations with EnumNames, Handle<SceneObject>, Handle<T> of a
// component type, std::shared_ptr<const R> of a record type, structs with VisitFields, and
// std::vector of any of these. The default hooks ignore values and descend into lists and
// structs, so a visitor overrides only what it is after.
class FieldVisitor {
public:
    FieldVisitor() = default;
    FieldVisitor(const FieldVisitor&) = delete;
    FieldVisitor& operator=(const FieldVisitor&) = delete;
    virtual ~FieldVisitor() = default;

    template <class T>
    void Field(std::string_view name, T& value) {
        Visit(FieldKey{name, false}, value);
    }
    template <class T>
    void Required(std::string_view name, T& value) {
        Visit(FieldKey{name, true}, value);
    }
    template <class T>
    void Visit(const FieldKey& key, T& value);

protected:
    virtual void OnBool(const FieldKey& key, bool& value) { (void)key, (void)value; }
    virtual void OnInt(const FieldKey& key, int& value) { (void)key, (void)value; }
    virtual void OnFloat(const FieldKey& key, float& value) { (void)key, (void)value; }
    virtual void OnString(const FieldKey& key, std::string& value) { (void)key, (void)value; }
    virtual void OnVector2(const FieldKey& key, Vector2& value) { (void)key, (void)value; }
    virtual void OnVector3(const FieldKey& key, Vector3& value) { (void)key, (void)value; }
    virtual void OnRotation(const FieldKey& key, Quaternion& value) { (void)key, (void)value; }
    virtual void OnColor(const FieldKey& key, Color& value) { (void)key, (void)value; }
    virtual void OnCurve(const FieldKey& key, AnimationCurve& value) { (void)key, (void)value; }
    virtual void OnLayerMask(const FieldKey& key, LayerMask& value) { (void)key, (void)value; }
    virtual void OnEnum(const FieldKey& key, EnumField& field) { (void)key, (void)field; }
    virtual void OnReference(const FieldKey& key, ReferenceField& field) { (void)key, (void)field; }
    virtual void OnRecord(const FieldKey& key, RecordField& field) { (void)key, (void)field; }
    virtual void OnList(const FieldKey& key, ListField& field) {
        for (std::size_t i = 0; i < field.Size(); ++i) {
            field.VisitElement(i, *this, key);
        }
    }
    virtual void OnStruct(const FieldKey& key, StructField& field) {
        (void)key;
        field.VisitMembers(*this);
    }
};

namespace FieldTypes {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsRecordPointer : std::false_type {};
template <class T>
struct IsRecordPointer<std::shared_ptr<const T>> : std::true_type {
    using Record = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept HasVisitFields = requires(T& value, FieldVisitor& visitor) {
    value.VisitFields(visitor);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumNames(value);
};

template <class T>
inline constexpr bool Unsupported = false;

template <class E>
class EnumOf final : public EnumField {
public:
    explicit EnumOf(E& value) : _value(&value), _names(EnumNames(E{})) {}
    std::size_t Count() const override { return _names.size(); }
    std::string_view NameAt(std::size_t index) const override { return _names[index].name; }
    void Set(std::size_t index) override { *_value = _names[index].value; }

private:
    E* _value;
    decltype(EnumNames(E{})) _names;
};

template <class T>
class HandleOf final : public ReferenceField {
    static constexpr bool IsObject = std::is_same_v<T, SceneObject>;

public:
    explicit HandleOf(Handle<T>& handle) : _handle(&handle) {}
    bool ToObject() const override { return IsObject; }
    const std::type_info& TargetType() const override { return typeid(T); }
    bool Accepts(Component& component) const override {
        if constexpr (IsObject) {
            (void)component;
            return false;
        } else {
            return dynamic_cast<T*>(&component) != nullptr;
        }
    }
    void SetObject(SceneObject& object) override {
        if constexpr (IsObject) {
            *_handle = Handle<T>(&object);
        } else {
            (void)object;
        }
    }
    void SetComponent(Component& component) override {
        if constexpr (!IsObject) {
            *_handle = Handle<T>(dynamic_cast<T*>(&component));
        } else {
            (void)component;
        }
    }
    void Clear() override { _handle->Reset(); }
    void Remap(const CloneMap& map) override { map.Remap(*_handle); }

private:
    Handle<T>* _handle;
};

template <class R>
class RecordOf final : public RecordField {
public:
    explicit RecordOf(std::shared_ptr<const R>& pointer) : _pointer(&pointer) {}
    const std::type_info& RecordType() const override { return typeid(R); }
    void Set(std::shared_ptr<const void> record) override { *_pointer = std::static_pointer_cast<const R>(record); }
    void Clear() override { _pointer->reset(); }

private:
    std::shared_ptr<const R>* _pointer;
};

template <class V>
class ListOf final : public ListField {
public:
    explicit ListOf(V& list) : _list(&list) {}
    std::size_t Size() const override { return _list->size(); }
    void Resize(std::size_t size) override { _list->resize(size); }
    void VisitElement(std::size_t index, FieldVisitor& visitor, const FieldKey& key) override {
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool element = (*_list)[index]; // std::vector<bool> has no bool& to hand out
            visitor.Visit(key, element);
            (*_list)[index] = element;
        } else {
            visitor.Visit(key, (*_list)[index]);
        }
    }

private:
    V* _list;
};

template <class S>
class StructOf final : public StructField {
public:
    explicit StructOf(S& value) : _value(&value) {}
    void VisitMembers(FieldVisitor& visitor) override { _value->VisitFields(visitor); }

private:
    S* _value;
};

} // namespace FieldTypes

template <class T>
void FieldVisitor::Visit(const FieldKey& key, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        OnBool(key, value);
    } else if constexpr (std::is_same_v<T, int>) {
        OnInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        OnFloat(key, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        OnString(key, value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        OnVector2(key, value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        OnVector3(key, value);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        OnRotation(key, value);
    } else if constexpr (std::is_same_v<T, Color>) {
        OnColor(key, value);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        OnCurve(key, value);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        OnLayerMask(key, value);
    } else if constexpr (FieldTypes::NamedEnum<T>) {
        FieldTypes::EnumOf<T> field(value);
        OnEnum(key, field);
    } else if constexpr (FieldTypes::IsHandle<T>::value) {
        FieldTypes::HandleOf<typename FieldTypes::IsHandle<T>::Target> field(value);
        OnReference(key, field);
    } else if constexpr (FieldTypes::IsRecordPointer<T>::value) {
        FieldTypes::RecordOf<typename FieldTypes::IsRecordPointer<T>::Record> field(value);
        OnRecord(key, field);
    } else if constexpr (FieldTypes::IsVector<T>::value) {
        FieldTypes::ListOf<T> field(value);
        OnList(key, field);
    } else if constexpr (FieldTypes::HasVisitFields<T>) {
        FieldTypes::StructOf<T> field(value);
        OnStruct(key, field);
    } else {
        static_assert(FieldTypes::Unsupported<T>, "not a designer field type (see FieldVisitor)");
    }
}

// Points every declared reference of a copy at the copy of its target (see CloneMap).
class ReferenceRemapper final : public FieldVisitor {
public:
    explicit ReferenceRemapper(const CloneMap& map) : _map(&map) {}

protected:
    void OnReference(const FieldKey& key, ReferenceField& field) override {
        (void)key;
        field.Remap(*_map);
    }

private:
    const CloneMap* _map;
};

} // namespace Engine

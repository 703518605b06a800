/*
 * Defines sample components and records whose VisitFields methods tie each designer key to a
 * member. A visitor is handed the members by reference, so one method describes a type's fields
 * for whatever visitor comes through. Objects and components are referred to by handles and
 * records by shared pointers to const, while small structs are nested by value.
 * RegisterDataTestTypes gives the types the names that documents use in "type", and has to run
 * before such documents are checked.
 */
#pragma once

// Components and records that cover every kind of designer field, for the loader's tests and
// its fuzz harness.

#include "engine/data/DataTypes.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace DataTest {

enum class Team { Red, Blue, Green };

// The unnamed argument only selects the overload by enum type; its value is ignored. A new
// enumerator needs an entry here and a larger count, since a count raised alone would leave a
// value-initialised entry at the end.
constexpr std::array<Engine::EnumName<Team>, 3> EnumNames(Team) {
    return {{{Team::Red, "Red"}, {Team::Blue, "Blue"}, {Team::Green, "Green"}}};
}

// A {Key, Value} pair as designers' tables hold them.
struct TeamWeight {
    Team Key = Team::Red;
    float Value = 0.0f;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Key", Key);
        fields.Required("Value", Value);
    }
};

// Like TeamWeight, but keyed by an object reference, so that handles inside a list of structs are
// covered as well.
struct LevelDepth {
    Engine::Handle<Engine::SceneObject> Key;
    float Value = 0.0f;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Key", Key);
        fields.Required("Value", Value);
    }
};

// The two counters are left out of VisitFields, so a document cannot set them; they change only
// through the lifecycle calls on this instance.
class Marker : public Engine::Component {
    ENGINE_COMPONENT(Marker)
public:
    int id = 0;
    int created = 0;
    int enabled = 0;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("id", id); }
    void OnCreated() override { ++created; }
    void OnEnabled() override { ++enabled; }
};

struct Palette {
    Engine::Color main;
    std::vector<Engine::Color> accents;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("main", main);
        // Optional, unlike main: a record that gives only "main" passes validation with an empty
        // list.
        fields.Field("accents", accents);
    }
};

struct SpawnSettings {
    float Radius = 1.5f;
    Engine::LayerMask Mask;
    int Count = 3;
    // A scene path whose meaning depends on the scene using the record, so validation accepts an
    // unresolvable one as long as no scene uses it.
    Engine::Handle<Engine::SceneObject> Anchor;
    Engine::Handle<Marker> Flag;
    // A record that refers to another record. It stays null unless the document names one, and the
    // const keeps holders from changing a palette others may share.
    std::shared_ptr<const Palette> Colors;
    std::vector<TeamWeight> Weights;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Field("Radius", Radius);
        fields.Field("Mask", Mask);
        fields.Field("Count", Count);
        fields.Field("Anchor", Anchor);
        fields.Field("Flag", Flag);
        fields.Field("Colors", Colors);
        fields.Field("Weights", Weights);
    }
};

// One field of every value type, each with a default a test can tell from a loaded value.
class FieldZoo : public Engine::Component {
    ENGINE_COMPONENT(FieldZoo)
public:
    bool flag = false;
    // Not zero, so a document that writes 0 can be told from one that leaves the key out.
    int count = 7;
    float speed = 2.5f;
    std::string title = "untitled";
    Engine::Vector2 offset{1.0f, 2.0f};
    Engine::Vector3 target{3.0f, 4.0f, 5.0f};
    Engine::Quaternion facing;
    Engine::Color tint{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::LayerMask mask = Engine::LayerMask::Of(0);
    // Not the first enumerator, so a loaded "Red" differs both from this default and from a zeroed
    // value.
    Team team = Team::Blue;
    // Starts filled so that replacing and appending differ: loading [5] gives {5} in the first
    // case and {1, 2, 5} in the second.
    std::vector<int> numbers{1, 2};
    std::vector<std::string> names;
    // vector<bool> packs its elements and has no bool& to hand out, so a visitor cannot fill it
    // element by element by reference as it can the other lists.
    std::vector<bool> switches;
    // A list of lists, so list handling has to work on its own element type again.
    std::vector<std::vector<int>> grid;
    std::vector<TeamWeight> weights;
    TeamWeight single;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Field("flag", flag);
        fields.Field("count", count);
        fields.Field("speed", speed);
        fields.Field("title", title);
        fields.Field("offset", offset);
        fields.Field("target", target);
        fields.Field("facing", facing);
        fields.Field("tint", tint);
        fields.Field("curve", curve);
        fields.Field("mask", mask);
        fields.Field("team", team);
        fields.Field("numbers", numbers);
        fields.Field("names", names);
        fields.Field("switches", switches);
        fields.Field("grid", grid);
        fields.Field("weights", weights);
        fields.Field("single", single);
    }
};

// An abstract base, so that a Handle<Creature> can name any creature.
class Creature : public Engine::Component {
public:
    float health = 10.0f;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("health", health); }
};

class Unit : public Creature {
    ENGINE_COMPONENT(Unit)
public:
    Engine::Handle<Engine::SceneObject> model;
    // Refers to its own type, so documents can make units that point at each other in a circle.
    Engine::Handle<Unit> leader;
    Engine::Handle<Marker> marker;
    Engine::Handle<Engine::SceneObject> projectile;
    std::vector<Engine::Handle<Engine::SceneObject>> parts;
    std::vector<LevelDepth> stages;
    std::shared_ptr<const SpawnSettings> settings;

    void VisitFields(Engine::FieldVisitor& fields) override {
        // The override hides the base version, so without this call "health" would no longer be
        // visited for units.
        Creature::VisitFields(fields);
        fields.Field("model", model);
        fields.Field("leader", leader);
        fields.Field("marker", marker);
        fields.Field("projectile", projectile);
        fields.Field("parts", parts);
        fields.Field("stages", stages);
        fields.Field("settings", settings);
    }
};

// Both the unit and the prefab are templates for copies in the fuzz harness, one reached through a
// component and the other directly as an object.
class Spawner : public Engine::Component {
    ENGINE_COMPONENT(Spawner)
public:
    Engine::Handle<Unit> unit;
    Engine::Handle<Engine::SceneObject> prefab;
    // Typed to the base class, so it can hold a Unit, while the handle above accepts only units.
    Engine::Handle<Creature> anyCreature;
    Engine::Handle<Marker> marker;
    Engine::Handle<Engine::SceneObject> point;
    std::vector<Engine::Handle<Engine::SceneObject>> points;
    std::shared_ptr<const SpawnSettings> settings;
    std::vector<LevelDepth> levels;
    float delay = 1.0f;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Required("unit", unit);
        fields.Field("prefab", prefab);
        fields.Field("anyCreature", anyCreature);
        fields.Field("marker", marker);
        fields.Field("point", point);
        fields.Field("points", points);
        fields.Required("settings", settings);
        fields.Field("levels", levels);
        fields.Field("delay", delay);
    }
};

// Passed by address to MakeDataTypes. A type missing here is reported as unknown when a document
// names it. TeamWeight and LevelDepth are absent because they appear only as values inside other
// types, and Creature because only its derived classes are created by name.
inline void RegisterDataTestTypes(Engine::DataTypes& types) {
    types.components.Register<Marker>("Marker");
    types.components.Register<FieldZoo>("FieldZoo");
    types.components.Register<Unit>("Unit");
    types.components.Register<Spawner>("Spawner");
    types.records.Register<Palette>("Palette");
    types.records.Register<SpawnSettings>("SpawnSettings");
}

} // namespace DataTest

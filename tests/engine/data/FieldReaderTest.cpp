/*
 * Checks how the fields of a FieldZoo component are read from JSON. Each test puts a fields object
 * into a scene with a single object and adds it to a fixture as zoo.json. It then either loads the
 * scene and looks at the component, or asks the library for the definition and compares the error
 * thrown. Every case has its own DataFixture, so nothing added for one can affect the next. Errors
 * are compared word for word, so a change to the reader's wording must be made here as well.
 */
#include "DataFixture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using DataTest::FieldZoo;
using DataTest::Team;

namespace {

// The fields are pasted in as raw text, so they must form one whole JSON object, such as {"count":
// 3}. The tail closes, in order, the component, its list, the object, its list, the scene and the
// document.
std::string ZooScene(const std::string& fields) {
    return R"({"scene": {"path": "Tests/Zoo", "objects": [
        {"name": "Zoo", "components": [{"type": "FieldZoo", "fields": )" +
           fields + "}]}]}}";
}

// Only for fields that load without an error. The scene comes from the fixture, so use the
// reference only while data is alive. The scene is asked for by the last part of its path:
// "Tests/Zoo" is loaded as "Zoo".
FieldZoo& LoadZoo(DataFixture& data, const std::string& fields) {
    data.Add("zoo.json", ZooScene(fields));
    Engine::Scene& scene = data.Load("Zoo");
    return *scene.FindObject("Zoo")->GetComponent<FieldZoo>();
}

// Compares each axis with a tolerance, because turning a vector by an angle in degrees leaves
// small rounding errors where an exact 0 or 1 is expected. A NaN on any axis makes the result
// false.
bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

// One field value and what must come of it. The name appears in the trace of a failure, and check
// receives the component after loading.
struct LoadCase {
    const char* name;
    const char* fields;
    std::function<void(const FieldZoo&)> check;
};

} // namespace

// Among the cases are the edges of what is accepted: both limits of a 32-bit int, and 3.0 for an
// int because its value is whole. A colour without alpha gets alpha 1, and each hex pair is
// divided by 255, so "#FF8000" gives 1, 128/255 and 0. The layers "Unit" and "Ground" set bits 1
// and 2, which makes a mask of 6.
TEST(FieldReader, EachFieldTypeLoads) {
    const std::vector<LoadCase> cases = {
        {"bool", R"({"flag": true})", [](const FieldZoo& z) { EXPECT_TRUE(z.flag); }},
        {"int", R"({"count": -42})", [](const FieldZoo& z) { EXPECT_EQ(z.count, -42); }},
        {"int written as 3.0", R"({"count": 3.0})", [](const FieldZoo& z) { EXPECT_EQ(z.count, 3); }},
        {"largest int", R"({"count": 2147483647})", [](const FieldZoo& z) { EXPECT_EQ(z.count, 2147483647); }},
        {"smallest int", R"({"count": -2147483648})", [](const FieldZoo& z) { EXPECT_EQ(z.count, -2147483647 - 1); }},
        {"float", R"({"speed": 0.25})", [](const FieldZoo& z) { EXPECT_FLOAT_EQ(z.speed, 0.25f); }},
        {"float written as int", R"({"speed": 3})", [](const FieldZoo& z) { EXPECT_FLOAT_EQ(z.speed, 3.0f); }},
        {"string", R"({"title": "\u00e9nergie <sprite name=coin>"})",
         [](const FieldZoo& z) { EXPECT_EQ(z.title, "\xC3\xA9nergie <sprite name=coin>"); }},
        {"Vector2", R"({"offset": [7, -8.5]})",
         [](const FieldZoo& z) { EXPECT_EQ(z.offset, Engine::Vector2(7.0f, -8.5f)); }},
        {"Vector3", R"({"target": [1.5, 0, -2]})",
         [](const FieldZoo& z) { EXPECT_EQ(z.target, Engine::Vector3(1.5f, 0.0f, -2.0f)); }},
        {"rotation in Euler degrees", R"({"facing": [0, 90, 0]})",
         [](const FieldZoo& z) { EXPECT_TRUE(Near(z.facing * Engine::Vector3::Forward(), Engine::Vector3::Right())); }},
        {"colour without alpha", R"({"tint": [1, 0, 0.5]})",
         [](const FieldZoo& z) { EXPECT_EQ(z.tint, Engine::Color(1.0f, 0.0f, 0.5f, 1.0f)); }},
        {"colour with alpha", R"({"tint": [0, 0, 0, 0.25]})",
         [](const FieldZoo& z) { EXPECT_EQ(z.tint, Engine::Color(0.0f, 0.0f, 0.0f, 0.25f)); }},
        {"colour in hex", R"({"tint": "#FF8000"})",
         [](const FieldZoo& z) { EXPECT_EQ(z.tint, Engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)); }},
        {"colour in hex with alpha", R"({"tint": "#ffffff00"})",
         [](const FieldZoo& z) { EXPECT_EQ(z.tint, Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)); }},
        {"curve",
         R"({"curve": [{"time": 2, "value": 3, "inTangent": 0.5, "outTangent": 0.5}, {"time": 0, "value": 1}]})",
         [](const FieldZoo& z) {
             // The file gives the key at time 2 before the one at time 0, and the keys are
             // expected sorted by time. So Keys()[1] is the first one written, with its tangent of
             // 0.5, and Keys()[0] is the one that left its tangents out and got 0. The size is
             // asserted, not just expected, because the indexing below relies on it.
             ASSERT_EQ(z.curve.Keys().size(), 2u);
             EXPECT_FLOAT_EQ(z.curve.Evaluate(0.0f), 1.0f);
             EXPECT_FLOAT_EQ(z.curve.Evaluate(2.0f), 3.0f);
             EXPECT_FLOAT_EQ(z.curve.Keys()[1].inTangent, 0.5f);
             EXPECT_FLOAT_EQ(z.curve.Keys()[0].outTangent, 0.0f);
         }},
        {"empty curve", R"({"curve": []})", [](const FieldZoo& z) { EXPECT_TRUE(z.curve.Empty()); }},
        {"layer mask by names", R"({"mask": ["Unit", "Ground"]})",
         [](const FieldZoo& z) { EXPECT_EQ(z.mask.bits, (1u << 1) | (1u << 2)); }},
        {"empty layer mask", R"({"mask": []})", [](const FieldZoo& z) { EXPECT_EQ(z.mask.bits, 0u); }},
        {"enumeration by name", R"({"team": "Green"})", [](const FieldZoo& z) { EXPECT_EQ(z.team, Team::Green); }},
        {"list replaces the default", R"({"numbers": [5, 6, 7]})",
         [](const FieldZoo& z) {
             // The default holds {1, 2}, so exactly three elements show that the list was replaced
             // and not appended to. The extra parentheses keep the macro from splitting its
             // argument at the commas inside the braces.
             EXPECT_EQ(z.numbers, (std::vector<int>{5, 6, 7}));
         }},
        {"empty list", R"({"numbers": []})", [](const FieldZoo& z) { EXPECT_TRUE(z.numbers.empty()); }},
        {"list of strings", R"({"names": ["a", "b"]})",
         [](const FieldZoo& z) {
             EXPECT_EQ(z.names, (std::vector<std::string>{"a", "b"}));
         }},
        {"list of bools", R"({"switches": [true, false, true]})",
         [](const FieldZoo& z) {
             EXPECT_EQ(z.switches, (std::vector<bool>{true, false, true}));
         }},
        {"list of lists", R"({"grid": [[1], [2, 3], []]})",
         [](const FieldZoo& z) {
             // Inner lists may differ in length, and an empty one keeps its place.
             EXPECT_EQ(z.grid, (std::vector<std::vector<int>>{{1}, {2, 3}, {}}));
         }},
        {"table of pairs", R"({"weights": [{"Key": "Red", "Value": 0.5}, {"Key": "Green", "Value": 2}]})",
         [](const FieldZoo& z) {
             // Entries keep the order of the file, which is why they can be checked by index. A
             // wrong size has to stop the check before it reads past the end.
             ASSERT_EQ(z.weights.size(), 2u);
             EXPECT_EQ(z.weights[0].Key, Team::Red);
             EXPECT_FLOAT_EQ(z.weights[0].Value, 0.5f);
             EXPECT_EQ(z.weights[1].Key, Team::Green);
             EXPECT_FLOAT_EQ(z.weights[1].Value, 2.0f);
         }},
        {"nested struct", R"({"single": {"Key": "Green", "Value": 4}})",
         [](const FieldZoo& z) {
             EXPECT_EQ(z.single.Key, Team::Green);
             EXPECT_FLOAT_EQ(z.single.Value, 4.0f);
         }},
    };
    // The fixture is made inside the loop because every case adds a file of the same name and
    // loads a scene of the same name.
    for (const LoadCase& test : cases) {
        SCOPED_TRACE(test.name);
        DataFixture data;
        test.check(LoadZoo(data, test.fields));
    }
}

// Compares with a freshly made FieldZoo instead of written-out values, so changing a default does
// not break this test. The second input sets only speed, to show that giving one field leaves the
// others alone; speed itself is therefore not compared.
TEST(FieldReader, AbsentFieldsKeepTheirDefaults) {
    const FieldZoo defaults;
    for (const char* fields : {"{}", R"({"speed": 9})"}) {
        SCOPED_TRACE(fields);
        DataFixture data;
        const FieldZoo& zoo = LoadZoo(data, fields);
        EXPECT_EQ(zoo.flag, defaults.flag);
        EXPECT_EQ(zoo.count, defaults.count);
        EXPECT_EQ(zoo.title, defaults.title);
        EXPECT_EQ(zoo.offset, defaults.offset);
        EXPECT_EQ(zoo.target, defaults.target);
        EXPECT_EQ(zoo.facing, defaults.facing);
        EXPECT_EQ(zoo.tint, defaults.tint);
        // Only the number of keys is compared, so a change to a default key's value would pass
        // unnoticed here.
        EXPECT_EQ(zoo.curve.Keys().size(), defaults.curve.Keys().size());
        EXPECT_EQ(zoo.mask, defaults.mask);
        EXPECT_EQ(zoo.team, defaults.team);
        EXPECT_EQ(zoo.numbers, defaults.numbers);
        EXPECT_EQ(zoo.single.Key, defaults.single.Key);
    }
}

// Here the "fields" member is absent altogether, where the test above gives an empty object. The
// expected values are written out, so this test does pin two defaults: changing speed or numbers
// in FieldZoo means changing them here.
TEST(FieldReader, ComponentWithoutFieldsKeepsDefaults) {
    DataFixture data;
    data.Add("zoo.json",
             R"({"scene": {"path": "Tests/Zoo", "objects": [{"name": "Zoo", "components": [{"type": "FieldZoo"}]}]}})");
    const FieldZoo& zoo = *data.Load("Zoo").FindObject("Zoo")->GetComponent<FieldZoo>();
    EXPECT_FLOAT_EQ(zoo.speed, 2.5f);
    EXPECT_EQ(zoo.numbers, (std::vector<int>{1, 2}));
}

// Errors must point at the innermost place the reader can name. Lists add an index and structs add
// a member, so the true in [[1], [2, true]] is at "FieldZoo.grid[1][1]". Vectors, colours, curves
// and layer masks count as one field: their path stops at the field, and the position goes into
// the message, as in "element 1:" or "key 0:".
TEST(FieldReader, WrongValuesNameTheFieldAndWhatWasFound) {
    struct Case {
        const char* fields;
        const char* field;
        const char* problem;
    };
    // For a whole number the message depends on what was found: text gets the plain "expected a
    // whole number", while a number that is fractional or out of range, such as 3.5 or 2147483648,
    // also gets the limits. Containers are described as "an array" or "an object" and not quoted,
    // which keeps the message short.
    const std::vector<Case> cases = {
        {R"({"flag": 1})", "FieldZoo.flag", "expected true or false, got 1"},
        {R"({"count": "fast"})", "FieldZoo.count", R"(expected a whole number, got "fast")"},
        {R"({"count": 3.5})", "FieldZoo.count", "expected a whole number from -2147483648 to 2147483647, got 3.5"},
        {R"({"count": 2147483648})", "FieldZoo.count",
         "expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        {R"({"count": -1e300})", "FieldZoo.count",
         "expected a whole number from -2147483648 to 2147483647, got -1e+300"},
        {R"({"speed": "fast"})", "FieldZoo.speed", R"(expected a number, got "fast")"},
        {R"({"speed": 1e39})", "FieldZoo.speed", "expected a number within single precision, got 1e+39"},
        {R"({"title": null})", "FieldZoo.title", "expected a string, got null"},
        {R"({"offset": [1]})", "FieldZoo.offset", "expected an array of 2 numbers [x, y], got an array"},
        {R"({"target": [1, "a", 2]})", "FieldZoo.target", R"(element 1: expected a number, got "a")"},
        {R"({"facing": {"x": 1}})", "FieldZoo.facing", "expected Euler angles in degrees [x, y, z], got an object"},
        {R"({"tint": [2, 0, 0]})", "FieldZoo.tint", "element 0: expected a number from 0 to 1, got 2"},
        {R"({"tint": "#12345"})", "FieldZoo.tint", R"(expected a colour "#rrggbb" or "#rrggbbaa", got "#12345")"},
        {R"({"tint": "#12345g"})", "FieldZoo.tint", R"(expected a colour "#rrggbb" or "#rrggbbaa", got "#12345g")"},
        {R"({"curve": [{"time": 0}]})", "FieldZoo.curve", R"(key 0: "value" is missing)"},
        {R"({"curve": [{"time": 0, "value": 1}, {"time": "late", "value": 1}]})", "FieldZoo.curve",
         R"(key 1: time: expected a number, got "late")"},
        {R"({"curve": [{"time": 0, "value": 1, "slope": 2}]})", "FieldZoo.curve",
         R"(key 0: unknown member "slope" (known: time, value, inTangent, outTangent))"},
        {R"({"mask": ["Unit", "Nope"]})", "FieldZoo.mask", R"(element 1: unknown layer "Nope")"},
        {R"({"mask": "Unit"})", "FieldZoo.mask", R"(expected a list of layer names, got "Unit")"},
        {R"({"team": "Purple"})", "FieldZoo.team", R"(expected one of "Red", "Blue", "Green", got "Purple")"},
        {R"({"team": 1})", "FieldZoo.team", R"(expected one of "Red", "Blue", "Green", got 1)"},
        {R"({"numbers": 5})", "FieldZoo.numbers", "expected a list, got 5"},
        {R"({"numbers": [1, "two"]})", "FieldZoo.numbers[1]", R"(expected a whole number, got "two")"},
        {R"({"grid": [[1], [2, true]]})", "FieldZoo.grid[1][1]", "expected a whole number, got true"},
        {R"({"weights": [{"Key": "Red"}]})", "FieldZoo.weights[0].Value", "required field is missing"},
        {R"({"weights": [{"Key": "Red", "Value": 1, "Extra": 2}]})", "FieldZoo.weights[0].Extra",
         "unknown field (known: Key, Value)"},
        {R"({"weights": [3]})", "FieldZoo.weights[0]", "expected an object, got 3"},
        {R"({"single": []})", "FieldZoo.single", "expected an object, got an array"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields);
        DataFixture data;
        data.Add("zoo.json", ZooScene(test.fields));
        // Asks for the definition without loading the scene, so the fault has to be found while
        // the data is read, before any object is needed.
        const Engine::DataError error =
            DataFixture::ErrorOf([&] { data.library.Definition("Zoo", data.app.Layers()); });
        EXPECT_EQ(error.Where().file, "zoo.json");
        // The object path stays "Zoo" however deep the fault lies within the fields; the rest of
        // the way is in the field path.
        EXPECT_EQ(error.Where().objectPath, "Zoo");
        EXPECT_EQ(error.Where().field, test.field);
        EXPECT_EQ(error.Problem(), test.problem);
    }
}

// The path ends in the name as it was misspelt, so a designer can search the file for it. The
// known names are listed alphabetically, and every field of FieldZoo is among them: adding or
// renaming one changes the expected text.
TEST(FieldReader, MisspeltFieldIsUnknownAndTheKnownOnesAreListed) {
    DataFixture data;
    data.Add("zoo.json", ZooScene(R"({"sped": 1})"));
    const Engine::DataError error = DataFixture::ErrorOf([&] { data.library.Definition("Zoo", data.app.Layers()); });
    EXPECT_EQ(error.Where().field, "FieldZoo.sped");
    EXPECT_EQ(error.Problem(), "unknown field (known: count, curve, facing, flag, grid, mask, names, numbers, offset, "
                               "single, speed, switches, target, team, tint, title, weights)");
}

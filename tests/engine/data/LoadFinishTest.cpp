/*
 * Checks the optional function that a component or record type can be registered with, which runs
 * once the data is filled in and may refuse it by throwing. Range and Gauge are small types with
 * such a function, and RegisterGauges adds them to each fixture. The tests load short documents
 * and look at what the function saw, at how its exception is reported, and at what the registry
 * returns for types without one.
 */
#include "DesignerDataScene.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The defaults matter to the tests: a record that gives only low 3 keeps high 1, and so is
// refused.
struct Range {
    float low = 0.0f;
    float high = 1.0f;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Field("low", low);
        fields.Field("high", high);
    }
    // Equal bounds pass; only low above high is refused.
    static void Check(const Range& range) {
        if (range.low > range.high) {
            throw std::invalid_argument("low " + std::to_string(range.low) + " is above high " +
                                        std::to_string(range.high));
        }
    }
};

// Notes what its finishing step saw, and refuses a value outside its range.
class Gauge : public Engine::Component {
    ENGINE_COMPONENT(Gauge)
public:
    float value = 0.0f;
    std::shared_ptr<const Range> range;
    Engine::Handle<Engine::SceneObject> needle;

    // These three are not passed to VisitFields, so no document can set them. They hold only what
    // Finish noted, and highSeen stays at -1 when there was no range.
    int finishes = 0;
    float highSeen = -1.0f;
    bool needleSeen = false;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Field("value", value);
        fields.Field("range", range);
        fields.Field("needle", needle);
    }
    // Takes its notes before it checks the value, so they are there even when it throws. A gauge
    // without a range accepts any value.
    static void Finish(Gauge& gauge) {
        ++gauge.finishes;
        gauge.highSeen = gauge.range ? gauge.range->high : -1.0f;
        gauge.needleSeen = gauge.needle.Get() != nullptr;
        // Written as "not inside" so that a NaN, which fails both comparisons, is refused too.
        if (gauge.range && !(gauge.value >= gauge.range->low && gauge.value <= gauge.range->high)) {
            throw std::invalid_argument("value " + std::to_string(gauge.value) + " is outside its range");
        }
    }
};

// Registered without a finishing function, as the counterpart to Gauge.
class Plain : public Engine::Component {
    ENGINE_COMPONENT(Plain)
};

void RegisterGauges(Engine::DataTypes& types) {
    types.components.Register<Gauge>("Gauge", &Gauge::Finish);
    types.records.Register<Range>("Range", &Range::Check);
}

} // namespace

TEST(LoadFinish, RunsOnceEveryFieldAndRecordOfTheBuildIsFilled) {
    DesignerDataScene data({&RegisterGauges});
    // The gauge comes before its needle, and its record is filled after it.
    data.Add("panel.json", R"({
        "records": [{"id": "Dial", "type": "Range", "fields": {"low": 2, "high": 10}}],
        "scene": {"path": "Tests/Scenes/Panel", "objects": [
            {"name": "Gauge", "components": [{"type": "Gauge", "fields": {"value": 4, "range": "Dial", "needle": "Needle"}}]},
            {"name": "Needle"}]}})");
    Engine::Scene& scene = data.Load("Panel");

    const auto* gauge = scene.FindObject("Gauge")->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->finishes, 1);
    // 10 comes from the record, whose default is 1, so the record was filled before Finish ran.
    // The needle likewise shows that an object listed after the gauge could already be reached.
    EXPECT_EQ(gauge->highSeen, 10.0f);
    EXPECT_TRUE(gauge->needleSeen);
}

TEST(LoadFinish, ItsRefusalsBecomeErrorsNamingTheFileTheObjectOrRecordAndTheType) {
    // Each row gives a label, the document, the object or record at fault, its type, and a piece
    // of the message. It can only be a piece, because std::to_string writes 12 as "12.000000".
    // Objects in a scene are named by their path through the parents, and a template by "@" and
    // its id. In the template case -1 lies below the default low of 0.
    const DesignerDataFault faults[] = {
        {"component in a scene", R"({
             "records": [{"id": "Dial", "type": "Range", "fields": {"high": 10}}],
             "scene": {"path": "S", "objects": [{"name": "Panel", "children": [
                 {"name": "Gauge", "components": [{"type": "Gauge", "fields": {"value": 12, "range": "Dial"}}]}]}]}})",
         "Panel/Gauge", "Gauge", "value 12"},
        {"component in a template", R"({
             "records": [{"id": "Dial", "type": "Range", "fields": {"high": 10}}],
             "templates": [{"id": "Meter", "object": {"name": "Meter", "components": [
                 {"type": "Gauge", "fields": {"value": -1, "range": "Dial"}}]}}]})",
         "@Meter", "Gauge", "value -1"},
        {"record on its own", R"({"records": [{"id": "Dial", "type": "Range", "fields": {"low": 3}}]})", "Dial",
         "Range", "low 3"},
        // The gauge would refuse its value too: the fault is reported where it lies.
        {"record before the component using it", R"({
             "records": [{"id": "Dial", "type": "Range", "fields": {"low": 5, "high": 1}}],
             "scene": {"path": "S", "objects": [{"name": "Gauge", "components": [
                 {"type": "Gauge", "fields": {"value": 9, "range": "Dial"}}]}]}})",
         "Dial", "Range", "low 5"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&RegisterGauges}, "panel.json", fault);
    }
}

// FinishOf returns null both for a type registered without a function and for a name that was
// never registered, so callers must test the result before using it.
TEST(LoadFinish, IsKeptOnlyForTheTypesThatHaveOne) {
    Engine::ComponentRegistry registry;
    registry.Register<Gauge>("Gauge", &Gauge::Finish);
    registry.Register<Plain>("Plain");
    ASSERT_NE(registry.FinishOf("Gauge"), nullptr);
    EXPECT_EQ(registry.FinishOf("Plain"), nullptr);
    EXPECT_EQ(registry.FinishOf("Dial"), nullptr);

    // This gauge has no range, so calling the function directly cannot throw, and the count shows
    // that the stored function reached this very object.
    Gauge gauge;
    (*registry.FinishOf("Gauge"))(gauge);
    EXPECT_EQ(gauge.finishes, 1);
}

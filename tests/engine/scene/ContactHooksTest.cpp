/*
 * Checks that the set of contact hooks a component listens to follows from the functions its type
 * overrides, and that an object combines the sets of its components. The small component types
 * each override a different selection; the first test compares their masks one by one, the second
 * adds some of them to one object and asks again after each addition.
 */
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

// Overrides OnFrame, which is not a contact hook, so its mask must stay 0.
class Silent : public Component {
    ENGINE_COMPONENT(Silent)
public:
    void OnFrame() override {}
};

class HearsEnd : public Component {
    ENGINE_COMPONENT(HearsEnd)
    void OnContactEnd(Collider&) override {}
};

class HearsAll : public Component {
    ENGINE_COMPONENT(HearsAll)
public:
    void OnContactBegin(Collider&) override {}
    void OnContactStay(Collider&) override {}
    void OnContactEnd(Collider&) override {}
    void OnTriggerEnter(Collider&) override {}
};

// An override in a base between counts for the types built on it.
class TriggerBase : public Component {
public:
    void OnTriggerEnter(Collider&) override {}
};
class FromTriggerBase : public TriggerBase {
    ENGINE_COMPONENT(FromTriggerBase)
};

} // namespace

TEST(ContactHooks, AComponentListensToTheHooksItsTypeOverrides) {
    struct Case {
        std::unique_ptr<Component> component;
        std::uint8_t hooks;
    };
    Case cases[] = {
        {std::make_unique<Silent>(), 0},
        {std::make_unique<HearsEnd>(), ContactHooks::End},
        {std::make_unique<HearsAll>(), ContactHooks::All},
        {std::make_unique<FromTriggerBase>(), ContactHooks::TriggerEnter},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.component->ListenedContactHooks(), c.hooks) << c.component->TypeName();
    }
}

TEST(ContactHooks, AnObjectListensToWhatAnyOfItsComponentsListensTo) {
    SceneObject object("Template");
    object.AddComponent<Silent>();
    EXPECT_FALSE(object.AnyListensTo(ContactHooks::All));
    const Component& end = object.AddComponent<HearsEnd>();
    EXPECT_TRUE(end.ListensTo(ContactHooks::End));
    EXPECT_FALSE(end.ListensTo(ContactHooks::Stay));
    EXPECT_TRUE(object.AnyListensTo(ContactHooks::End));
    // Several bits in one question mean "at least one of these", so false proves that none of the
    // three is heard.
    EXPECT_FALSE(object.AnyListensTo(ContactHooks::Begin | ContactHooks::Stay | ContactHooks::TriggerEnter));
    // A component added later widens what the object listens to.
    object.AddComponent<FromTriggerBase>();
    EXPECT_TRUE(object.AnyListensTo(ContactHooks::TriggerEnter));
}

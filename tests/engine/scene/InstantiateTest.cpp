/*
 * Checks that Scene::Instantiate makes a full, independent copy of a template tree. MakeTemplate
 * builds a tree whose Holder components refer to each other in both directions, so a test can tell
 * whether a handle in the copy leads into the copy, back to the template or to an object outside.
 * The `created` counter shows when the creation hook runs.
 */
#include "SceneFixture.h"

#include "engine/scene/CloneMap.h"

#include <gtest/gtest.h>

using Engine::Handle;
using Engine::SceneObject;

namespace {
// A designer-style component: a value field and references to objects and components.
class Holder : public Engine::Component {
    ENGINE_COMPONENT(Holder)
public:
    // Each handle field has to be passed to the map. A target inside the copied tree is replaced
    // by its copy, and any other target is kept.
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(model);
        map.Remap(partner);
    }
    void OnCreated() override { ++created; }

    int health = 0;
    Handle<SceneObject> model;
    Handle<Holder> partner;
    int created = 0;
};

// Builds the tree outside any scene. The root's Holder points down to "Model", and the Holder on
// "Model" points back up to the root's, so remapping is needed in both directions.
std::unique_ptr<SceneObject> MakeTemplate() {
    auto root = std::make_unique<SceneObject>("Zombie");
    root->SetTag("Creature");
    root->SetLayer(1);
    root->GetTransform().SetLocalPosition({1, 2, 3});
    Holder& holder = root->AddComponent<Holder>();
    holder.health = 42;
    SceneObject& model = root->CreateChild("Model");
    model.CreateChild("Level1");
    holder.model = Handle<SceneObject>(model);
    Holder& inner = model.AddComponent<Holder>();
    inner.partner = Handle<Holder>(holder);
    return root;
}
} // namespace

TEST(Instantiate, CopiesTheTreeWithComponentsAndFieldsAndRemapsInnerReferences) {
    SceneFixture fixture;
    SceneObject* source = nullptr;
    SceneObject* outside = nullptr;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        source = &s.AdoptTemplate(MakeTemplate());
        outside = &s.CreateObject("Outside");
    });
    // Gives the root's Holder a target that is not part of the template, for the case where the
    // handle must stay unchanged.
    source->GetComponent<Holder>()->partner = Handle<Holder>(&outside->AddComponent<Holder>());

    SceneObject& parent = scene.CreateObject("Group");
    SceneObject& copy = scene.Instantiate(*source, &parent);

    EXPECT_EQ(copy.Name(), "Zombie");
    EXPECT_EQ(copy.Tag(), "Creature");
    EXPECT_EQ(copy.Layer(), 1);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Engine::Vector3(1, 2, 3));
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_NE(copy.FindByPath("Model/Level1"), nullptr);

    Holder* holder = copy.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, source->GetComponent<Holder>());
    EXPECT_EQ(holder->health, 42);
    EXPECT_EQ(holder->model.Get(), copy.FindChild("Model")) << "a reference inside the tree points into the copy";
    EXPECT_EQ(holder->partner.Get(), outside->GetComponent<Holder>()) << "a reference outside the tree is kept";
    // The upward reference must lead to the copied root's Holder, not to the template's.
    EXPECT_EQ(copy.FindChild("Model")->GetComponent<Holder>()->partner.Get(), holder);
    EXPECT_EQ(holder->created, 1);
    EXPECT_EQ(source->GetComponent<Holder>()->created, 0) << "templates get no hooks";
}

TEST(Instantiate, InactiveCopyGetsNoHookUntilActivated) {
    SceneFixture fixture;
    SceneObject* source = nullptr;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) { source = &s.AdoptTemplate(MakeTemplate()); });
    // The last argument makes the copy inactive, which puts off OnCreated until SetActive(true).
    SceneObject& copy = scene.Instantiate(*source, nullptr, false);
    EXPECT_EQ(copy.GetComponent<Holder>()->created, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Holder>()->created, 1);
    // Activating the root also reaches the components of its children.
    EXPECT_EQ(copy.FindChild("Model")->GetComponent<Holder>()->created, 1);
}

/*
 * Checks the object tree of a scene: how local and world transforms convert into each other, and
 * how parents, sibling order, paths, the active state and layers behave. Each test gets a fresh
 * scene with one parent that is moved, turned and scaled, so that an error in any of the three
 * shows up in the numbers.
 */
#include "SceneFixture.h"

#include "engine/math/ExpectVector.h"

#include <gtest/gtest.h>

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is loaded empty and filled afterwards; it owns the objects, and the fixture
        // keeps plain pointers to them.
        scene = &fixture.Load([](Engine::Scene&) {});
        parent = &scene->CreateObject("Parent");
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
        parent->GetTransform().SetLocalScale({2, 2, 2});
    }
    SceneFixture fixture;
    Engine::Scene* scene = nullptr;
    SceneObject* parent = nullptr;
};

TEST_F(Hierarchy, WorldValuesComposeThroughParents) {
    SceneObject& child = scene->CreateObject("Child", parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Scaled by 2, turned 90 degrees about y (forward becomes +x), moved by 10 on x.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    // Undoing the parent's transform: (10, 4, 0) minus (10, 0, 0) is (0, 4, 0), the turn about y
    // leaves that alone, and dividing by 2 gives (0, 2, 0).
    child.GetTransform().SetPosition({10, 4, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Hierarchy, SetParentKeepsWorldValuesOrLocalValues) {
    SceneObject& keeps = scene->CreateObject("Keeps");
    keeps.GetTransform().SetLocalPosition({12, 0, 0});
    // With true the object stays where it is in the world and its local values are recomputed:
    // (12, 0, 0) is 2 along x from the parent, which is 1 along the parent's own forward axis
    // after scaling. The local scale has to shrink to a half to keep the world scale at 1.
    keeps.SetParent(parent, true);
    ExpectNear(keeps.GetTransform().Position(), {12, 0, 0});
    ExpectNear(keeps.GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(keeps.GetTransform().LossyScale(), {1, 1, 1});

    SceneObject& moves = scene->CreateObject("Moves");
    moves.GetTransform().SetLocalPosition({0, 0, 1});
    // With false the local values stay as they are, so the object jumps from (0, 0, 1) to (12, 0,
    // 0) in the world.
    moves.SetParent(parent, false);
    ExpectNear(moves.GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(moves.GetTransform().Position(), {12, 0, 0});

    // A null parent makes the object a root again.
    moves.SetParent(nullptr, true);
    EXPECT_EQ(moves.Parent(), nullptr);
    ExpectNear(moves.GetTransform().Position(), {12, 0, 0});
}

TEST_F(Hierarchy, ChildrenByIndexAndSiblingOrder) {
    SceneObject& a = parent->CreateChild("A");
    SceneObject& b = parent->CreateChild("B");
    SceneObject& c = parent->CreateChild("C");
    EXPECT_EQ(&parent->GetChild(0), &a);
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved to the end.
    c.SetAsFirstSibling();
    EXPECT_EQ(&parent->GetChild(0), &c);
    EXPECT_EQ(&parent->GetChild(1), &a);
    EXPECT_EQ(&parent->GetChild(2), &b);
    EXPECT_EQ(b.SiblingIndex(), 2u);
    a.SetAsLastSibling();
    EXPECT_EQ(&parent->GetChild(2), &a);
    // With three children the valid indices are 0 to 2.
    EXPECT_THROW(parent->GetChild(3), std::out_of_range);
    b.CreateChild("Deep");
    // FindByPath starts below the object it is called on, while Path starts at the root and
    // includes it.
    EXPECT_EQ(parent->FindByPath("B/Deep")->Path(), "Parent/B/Deep");
    EXPECT_EQ(parent->FindByPath("B/Missing"), nullptr);
}

TEST_F(Hierarchy, CannotParentUnderOwnDescendant) {
    SceneObject& child = parent->CreateChild("Child");
    // Either call would close a loop in the tree. The refusal must also leave the existing parent
    // link untouched.
    EXPECT_THROW(parent->SetParent(&child), std::invalid_argument);
    EXPECT_THROW(parent->SetParent(parent), std::invalid_argument);
    EXPECT_EQ(child.Parent(), parent);
}

TEST_F(Hierarchy, ActiveInHierarchyFollowsAncestors) {
    SceneObject& child = parent->CreateChild("Child");
    parent->SetActive(false);
    // The object's own flag is not changed by its parent; only the combined state is.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(Hierarchy, LayersByIndexAndName) {
    const Engine::LayerTable& layers = fixture.app.Layers();
    const int unit = layers.NameToLayer("Unit");
    ASSERT_GE(unit, 0);
    parent->SetLayer(unit);
    EXPECT_TRUE(layers.GetMask({"Unit"}).Contains(parent->Layer()));
    EXPECT_FALSE(layers.GetMask({"Default"}).Contains(parent->Layer()));
    // An unknown name gives -1 when looked up alone, but throws when a mask is built from it.
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    EXPECT_THROW(layers.GetMask({"Nope"}), std::invalid_argument);
    EXPECT_THROW(parent->SetLayer(32), std::out_of_range);
}

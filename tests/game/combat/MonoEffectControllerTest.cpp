/*
 * Pins how a creature's model reacts to hits and to being spawned: the white damage flash, the
 * growing pop-in, and the helper that forwards the animation's attack event. The battlefield tests
 * spawn soldiers, hit them with Attack, advance simulated time and then read colours, scale or
 * recorded sounds. Colour checks compare the renderer's own material copies with the shared ones.
 * Two closing tests load small scenes of their own for the copying and for the error on a missing
 * renderer.
 */
#include "CombatFixture.h"

#include <algorithm>
#include <vector>

namespace {

class MonoEffectControllerTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }

    // Materials() makes the renderer's own copies on its first call, so reading the colours can
    // itself create them. The order follows the material list, which lets the result be compared
    // directly with Defaults().
    static std::vector<Engine::Color> Colors(const MonoEntity& creature) {
        std::vector<Engine::Color> colors;
        auto& renderer = *Model(creature, 1).GetComponent<SkinnedMeshRenderer>();
        for (const auto& material : renderer.Materials()) {
            colors.push_back(material->color);
        }
        return colors;
    }
    std::vector<Engine::Color> Defaults() const {
        std::vector<Engine::Color> colors;
        for (const auto& material : materials) {
            colors.push_back(material->color);
        }
        return colors;
    }
    // A soldier nobody fights, which takes hits from the test.
    MonoMeleeSoldier& Dummy() {
        MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
        Frames(1);
        return soldier;
    }
};

TEST_F(MonoEffectControllerTest, ThreeHitsWithinAFlashFlashOnceAndColoursReturnAfterIt) {
    MonoMeleeSoldier& soldier = Dummy();
    const MonoEffectController& effects = Effects(soldier);
    const std::size_t tweensBefore = scene->Tweens().Count();
    soldier.Attack(1);
    const std::size_t flashTweens = scene->Tweens().Count() - tweensBefore;
    EXPECT_EQ(flashTweens, materials.size()) << "one colour tween per material";
    Seconds(0.05f);
    soldier.Attack(1);
    Seconds(0.05f);
    soldier.Attack(1);
    EXPECT_EQ(scene->Tweens().Count(), tweensBefore + flashTweens) << "no second flash started";
    EXPECT_TRUE(effects.DamageIsRunning());
    for (const Engine::Color color : Colors(soldier)) {
        EXPECT_GT(color.r, 0.5f) << "on its way to white";
    }

    // The three hits fall at 0, 0.05 and 0.1 s, and this check comes at 0.22 s. Had the second or
    // third hit restarted the flash, it would run until 0.25 or 0.3 s and still be on here.
    Seconds(0.12f); // 0.2 s after the first hit, and the step that puts the colours back
    EXPECT_FALSE(effects.DamageIsRunning());
    EXPECT_EQ(Colors(soldier), Defaults()) << "each material back to its own colour";
    Seconds(0.5f);
    EXPECT_EQ(Colors(soldier), Defaults());
}

TEST_F(MonoEffectControllerTest, EveryMaterialFlashesTogether) {
    MonoMeleeSoldier& soldier = Dummy();
    const std::vector<Engine::Color> defaults = Defaults();
    soldier.Attack(1);
    float furthest = 0.0f;
    // Twelve frames make up the 0.2 s flash, so fourteen cover its end with two to spare.
    for (int frame = 0; frame < 14; ++frame) {
        Frames(1);
        const std::vector<Engine::Color> colors = Colors(soldier);
        ASSERT_EQ(colors.size(), 2u);
        // How far toward white each material is.
        const float first = (colors[0].r - defaults[0].r) / (1.0f - defaults[0].r);
        // Dividing by the distance left to white makes materials of different colours comparable:
        // red going from 0.2 to 0.6 gives 0.4 / 0.8 = 0.5. A default red of 1 would divide by
        // zero.
        const float second = (colors[1].r - defaults[1].r) / (1.0f - defaults[1].r);
        EXPECT_NEAR(first, second, 1e-4f) << "frame " << frame;
        // The colours may be back to default before the loop ends, so the peak is kept instead of
        // the last value.
        furthest = std::max(furthest, first);
    }
    EXPECT_FLOAT_EQ(furthest, 1.0f) << "fully white at the end of the flash";
}

TEST_F(MonoEffectControllerTest, FlashAfterAFlashWorksAgain) {
    MonoMeleeSoldier& soldier = Dummy();
    soldier.Attack(1);
    // Longer than the 0.2 s flash, so the next hit meets a finished one and has to start anew
    // instead of being ignored.
    Seconds(0.3f);
    soldier.Attack(1);
    Seconds(0.1f);
    EXPECT_TRUE(Effects(soldier).DamageIsRunning());
    EXPECT_NE(Colors(soldier), Defaults());
    Seconds(0.2f);
    EXPECT_EQ(Colors(soldier), Defaults());
}

TEST_F(MonoEffectControllerTest, RecolouringOneCreatureLeavesTheOthersAndTheDesignersMaterials) {
    MonoMeleeSoldier& hit = Soldier({0, 0, 10});
    MonoMeleeSoldier& spared = Soldier({4, 0, 10});
    Frames(1);
    hit.Attack(1);
    Seconds(0.1f);
    EXPECT_NE(Colors(hit), Defaults());
    EXPECT_EQ(Colors(spared), Defaults());
    // Compared with literal numbers because Defaults() reads these same materials and would follow
    // any change made to them.
    EXPECT_EQ(materials[0]->color, (Engine::Color{0.2f, 0.6f, 0.2f, 1.0f}));
}

TEST_F(MonoEffectControllerTest, HitBeforeTheFirstFrameStillFlashesAndEnds) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    // No frame has run since the spawn, unlike in Dummy(), so the flash has to work before the
    // creature's first frame.
    soldier.Attack(1);
    EXPECT_TRUE(Effects(soldier).DamageIsRunning());
    Seconds(0.3f);
    EXPECT_FALSE(Effects(soldier).DamageIsRunning());
    EXPECT_EQ(Colors(soldier), Defaults());
}

TEST_F(MonoEffectControllerTest, PopsInFromNothingToFullSizeInAFifthOfASecondWithABounce) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    const Engine::Transform& model = Model(soldier, 1).GetTransform();
    EXPECT_EQ(model.LocalScale(), Engine::Vector3::Zero());
    std::vector<float> sizes;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        sizes.push_back(model.LocalScale().x);
        EXPECT_FLOAT_EQ(model.LocalScale().y, model.LocalScale().x);
        EXPECT_FLOAT_EQ(model.LocalScale().z, model.LocalScale().x);
    }
    EXPECT_GT(sizes.front(), 0.0f);
    EXPECT_LT(sizes[5], 1.0f);
    EXPECT_EQ(model.LocalScale(), Engine::Vector3::One()) << "done after 0.2 s";
    bool shrankOnTheWay = false;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        shrankOnTheWay = shrankOnTheWay || sizes[i] < sizes[i - 1];
    }
    EXPECT_TRUE(shrankOnTheWay) << "a bounce dips before it settles";
}

TEST_F(MonoEffectControllerTest, AttackEventAfterTheTargetDiedPlaysTheSoundButDealsNothing) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    // The qualified name is needed because this class's own Dummy() hides the fixture's overload.
    DummyTarget& post = CombatFixture::Dummy({0, 0, 1.0f}, "Post");
    post.health = 100;
    soldier.PerformReagre(post);
    Frames(2);
    ASSERT_EQ(soldier.GetAttackTarget(), &post);
    // Setting the flag directly leaves the soldier's attack target in place, which is the state a
    // late animation event meets.
    post.dead = true;
    auto& helper = *Model(soldier, 1).GetComponent<MonoAnimatorHelper>();
    const std::size_t soundsBefore = sound->attacks.size();
    helper.PerformAttackTrigger();
    EXPECT_EQ(sound->attacks.size(), soundsBefore + 1);
    EXPECT_EQ(sound->attacks.back(), soldierClip);
    EXPECT_TRUE(post.hits.empty());
}

TEST_F(MonoEffectControllerTest, HelperOfACopyDrivesItsOwnCreature) {
    MonoMeleeSoldier& first = Soldier({0, 0, 0});
    MonoMeleeSoldier& second = Soldier({5, 0, 0});
    EXPECT_EQ(Model(first, 1).GetComponent<MonoAnimatorHelper>()->selfEntity.Get(), &first);
    EXPECT_EQ(Model(second, 1).GetComponent<MonoAnimatorHelper>()->selfEntity.Get(), &second);
}

} // namespace

namespace {

TEST(SkinnedMeshRenderer, OwnMaterialsAreCopiesAndAnEmptyEntryIsNamed) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene& s) {
        auto& renderer = s.CreateObject("Model").AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMaterials = {CombatData::MaterialOf("Skin", {0.5f, 0.5f, 0.5f, 1.0f})};
        auto& broken = s.CreateObject("Broken").AddComponent<SkinnedMeshRenderer>();
        // The empty entry sits at index 1, the index the message has to name along with the
        // object.
        broken.sharedMaterials = {CombatData::MaterialOf("Skin", {}), nullptr};
    });
    const std::vector<SkinnedMeshRenderer*> renderers = scene.FindComponents<SkinnedMeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // Until Materials() is called, MaterialAt falls back to the shared material, and an index past
    // the end gives null instead of throwing.
    EXPECT_EQ(renderers[0]->MaterialAt(0), renderers[0]->sharedMaterials[0].get()) << "nothing copied yet";
    EXPECT_EQ(renderers[0]->MaterialAt(1), nullptr);
    const auto& own = renderers[0]->Materials();
    ASSERT_EQ(own.size(), 1u);
    own[0]->color = Engine::Color::White();
    EXPECT_EQ(renderers[0]->MaterialAt(0), own[0].get()) << "a reader sees the tinted copy";
    EXPECT_EQ(renderers[0]->MaterialAt(0)->color, Engine::Color::White());
    EXPECT_EQ(renderers[0]->sharedMaterials[0]->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // A second copy would drop the tint set above, so the same objects must come back.
    EXPECT_EQ(renderers[0]->Materials()[0], own[0]) << "copied once";
    const std::string message = ErrorText<std::invalid_argument>([&] { renderers[1]->Materials(); });
    EXPECT_NE(message.find("sharedMaterials[1]"), std::string::npos) << message;
    EXPECT_NE(message.find("Broken"), std::string::npos) << message;
}

// Loading has to succeed without the renderer; the missing field is reported when the first frame
// runs.
TEST(MonoEffectController, WithoutARendererItsFirstFrameNamesTheField) {
    SceneFixture fixture;
    fixture.Load([](Engine::Scene& s) { s.CreateObject("Model").AddComponent<MonoEffectController>(); });
    const std::string message = ErrorText<std::invalid_argument>([&] { fixture.Frames(1); });
    EXPECT_NE(message.find("meshRenderer"), std::string::npos) << message;
}

} // namespace

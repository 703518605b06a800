/*
 * Checks the look of a particle burst at a given age and the clock that decides that age. The
 * first test calls ParticleBurst::Make directly with rising ages. The second drives a
 * ParticleClock through a series of times and reads the burst's age back from how far its pieces
 * have flown.
 */
#include "apps/render/ParticleBurst.h"

#include "WorldSceneFixture.h"
#include "game/effects/MonoParticles.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;

// The translation of a column-major 4 x 4 matrix sits in elements 12 to 14.
Vector3 Where(const ShapeInstance& piece) { return {piece.model[12], piece.model[13], piece.model[14]}; }

// Pieces fly outward and fade as the burst ages; there are none outside its life.
TEST(ParticleBurst, ExpandsAndFadesOverItsLife) {
    const Vector3 origin(2, 0, -1);
    const Engine::Color color{0.5f, 0.9f, 1.0f, 0.6f};
    struct Case {
        float age;
        bool shown;
    };
    // Ages must rise, since each shown case is compared with the one before. The life includes 0
    // and excludes Seconds itself.
    const Case cases[] = {{-0.1f, false},
                          {0.0f, true},
                          {ParticleBurst::Seconds * 0.5f, true},
                          {ParticleBurst::Seconds * 0.99f, true},
                          {ParticleBurst::Seconds, false},
                          {9.0f, false}};
    // Both start outside the possible range, so the first shown case, with reach 0, passes the
    // strict comparisons.
    float lastReach = -1.0f;
    float lastAlpha = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        const auto pieces = ParticleBurst::Make(origin, color, c.age);
        if (!c.shown) {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(ParticleBurst::Pieces));
        const float reach = Vector3::Distance(Where(pieces[0]), origin);
        EXPECT_GT(reach, lastReach);
        EXPECT_LT(pieces[0].color[3], lastAlpha);
        EXPECT_LE(reach, ParticleBurst::Reach + 1e-4f);
        for (const ShapeInstance& piece : pieces) {
            // All pieces lie at one distance from the origin and none below it, so the burst is a
            // growing upper half shell.
            EXPECT_NEAR(Vector3::Distance(Where(piece), origin), reach, 1e-4f);
            EXPECT_GE(Where(piece).y, origin.y);
            EXPECT_FLOAT_EQ(piece.color[0], color.r);
        }
        lastReach = reach;
        lastAlpha = pieces[0].color[3];
    }
    EXPECT_FLOAT_EQ(ParticleBurst::Make(origin, color, 0.0f)[0].color[3], color.a);
}

// A holder's burst runs from when it was first seen shown, and restarts once it was hidden.
TEST(ParticleClock, StartsEachBurstWhenItsHolderIsShown) {
    WorldScene world;
    MonoParticles* holder = nullptr;
    world.Load([&](Engine::Scene& s) { holder = &s.CreateObject("Holder").AddComponent<MonoParticles>(); });
    ParticleClock clock;
    const std::vector<ParticleSource> shown{{holder, {0, 0, 0}, {1, 1, 1, 1}}};
    // Gives -1 when nothing is drawn, so a negative result below means no burst and 0 means one
    // that has just begun.
    const auto reachAt = [&](const std::vector<ParticleSource>& sources, float now) {
        std::vector<ShapeInstance> out;
        clock.Update(sources, now, out);
        return out.empty() ? -1.0f : Vector3::Distance(Where(out[0]), {0, 0, 0});
    };
    EXPECT_NEAR(reachAt(shown, 10.0f), 0.0f, 1e-5f);
    const float later = reachAt(shown, 10.0f + ParticleBurst::Seconds * 0.5f);
    EXPECT_GT(later, 0.1f);
    // The holder is still shown after the burst has ended, and that alone must not start another.
    EXPECT_LT(reachAt(shown, 10.0f + ParticleBurst::Seconds + 0.1f), 0.0f);
    // The empty list is what hides the holder. Without this call the clock would have no reason to
    // start again at 21.
    EXPECT_LT(reachAt({}, 20.0f), 0.0f);
    EXPECT_NEAR(reachAt(shown, 21.0f), 0.0f, 1e-5f);
}

} // namespace

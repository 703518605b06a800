/*
 * Checks the order of steps within one application frame and how frame time becomes fixed steps,
 * scaled time and real time. InputProbe, WorldProbe and Probe hook into different stages and write
 * to one shared FrameJournal, so the order of its lines is the order of the stages. The tests feed
 * frames by hand and compare the lines, or count them, afterwards.
 */
#include "SceneFixture.h"

#include "engine/scene/AppService.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TransformTweens.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

struct FrameJournal {
    Strings lines;
};

class InputProbe : public Engine::AppService {
public:
    explicit InputProbe(Engine::Application&) {}
    void BeginFrame() override {
        // The journal is handed over after construction, so it may still be null when a frame
        // begins.
        if (journal != nullptr) {
            journal->lines.push_back("input");
        }
    }
    FrameJournal* journal = nullptr;
};

// Unlike InputProbe, this does not check its journal for null. It has to be set inside the Load
// callback, before the scene takes its first step.
class WorldProbe : public Engine::SceneSystem {
public:
    explicit WorldProbe(Engine::Scene&) {}
    void FixedStep(float) override { journal->lines.push_back("fixed"); }
    void AnimationStep(float) override { journal->lines.push_back("animation"); }
    FrameJournal* journal = nullptr;
};

// Notes every step it sees during one frame of the scene.
class Probe : public Engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    Probe() = default;
    explicit Probe(FrameJournal& journal) : _journal(&journal) {}
    // Starts one thing for each stage that Probe cannot see through its own hooks: a routine for
    // the two routine stages and a value tween for the tween stage. The tween has to be still
    // running in the checked frame, since its setter writes the line.
    void OnFirstFrame() override {
        Note("first");
        StartRoutine(EveryStep());
        Engine::Tweens::MoveAxis(GetScene().Tweens(), GetTransform(), Engine::Tweens::Axis::X, 100.0f, 100.0f)
            .OnComplete([] {});
        _tweenProbe = GetScene().Tweens().To<float>([this] { return _x; },
                                                   [this](float v) {
                                                       _x = v;
                                                       Note("tween");
                                                   },
                                                   1000.0f, 1000.0f);
    }
    void OnFrame() override {
        Note("frame");
        // The flag keeps the request to a single one, should OnFrame run again before the object
        // is gone.
        if (destroyOnFrame && !_destroyRequested) {
            _destroyRequested = true;
            GetScene().Destroy(Object());
        }
    }
    void OnDestroyed() override { Note("destroyed"); }
    bool destroyOnFrame = false;

private:
    Engine::Routine EveryStep() {
        // Each turn of the loop spans one frame: it resumes once in the routine stage and once at
        // the end of the frame.
        while (true) {
            co_await Engine::NextFrame{};
            Note("routine");
            co_await Engine::WaitForEndOfFrame{};
            Note("end-of-frame");
        }
    }
    void Note(const char* step) { _journal->lines.push_back(step); }
    FrameJournal* _journal = nullptr;
    float _x = 0.0f;
    bool _destroyRequested = false;
    Engine::ValueTweenHandle<float> _tweenProbe;
};

} // namespace

TEST(Frame, StepsRunInTheDocumentedOrder) {
    // Declared before the fixture and so destroyed after it, because the probes keep plain
    // pointers to it.
    FrameJournal journal;
    SceneFixture fixture;
    fixture.app.Service<InputProbe>().journal = &journal;
    Probe* probe = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        scene.System<WorldProbe>().journal = &journal;
        probe = &scene.CreateObject("Probe").AddComponent<Probe>(journal);
    });
    // Frames of exactly one fixed step each: start-up, then a steady frame, then the one checked.
    fixture.app.RunFrame(Engine::Time::FixedDeltaTime);
    fixture.app.RunFrame(Engine::Time::FixedDeltaTime);
    probe->destroyOnFrame = true;
    // Drops the lines of the first two frames, among them "first", so that only the steady frame
    // is compared.
    journal.lines.clear();
    fixture.app.RunFrame(Engine::Time::FixedDeltaTime);
    // The destruction is requested during "frame", yet the object still gets its routine, tween
    // and end-of-frame steps; "destroyed" comes last.
    EXPECT_EQ(journal.lines,
              (Strings{"input", "fixed", "frame", "routine", "animation", "tween", "end-of-frame", "destroyed"}));
}

TEST(Frame, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s make one second, which holds 50 fixed steps. At scale 0.5 half a second
    // gives 25, at scale 2 half the frames give 50 again, and at scale 0 no step runs.
    const Case cases[] = {{1.0f, 60, 50}, {0.5f, 60, 25}, {0.0f, 60, 0}, {2.0f, 30, 50}};
    for (const Case& c : cases) {
        FrameJournal journal;
        SceneFixture fixture;
        fixture.Load([&](Engine::Scene& scene) { scene.System<WorldProbe>().journal = &journal; });
        fixture.app.GetTime().SetTimeScale(c.timeScale);
        fixture.Frames(c.frames);
        const auto steps = std::count(journal.lines.begin(), journal.lines.end(), "fixed");
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.timeScale;
        EXPECT_NEAR(fixture.app.GetTime().SinceSceneStart(), c.frames / 60.0f * c.timeScale, 1e-4f);
        EXPECT_NEAR(fixture.app.GetTime().RealTimeSinceStartup(), c.frames / 60.0f, 1e-4f);
    }
}

TEST(Frame, DeltaTimeIsCappedAndScaled) {
    SceneFixture fixture;
    fixture.Load([](Engine::Scene&) {});
    fixture.app.GetTime().SetTimeScale(0.5f);
    // The cap is applied before the scale: the expected scaled value is half the cap, not 0.25 s
    // held against the cap.
    fixture.app.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(fixture.app.GetTime().UnscaledDeltaTime(), Engine::Time::MaxDeltaTime);
    EXPECT_FLOAT_EQ(fixture.app.GetTime().DeltaTime(), Engine::Time::MaxDeltaTime * 0.5f);
}

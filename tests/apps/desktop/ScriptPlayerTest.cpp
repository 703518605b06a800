/*
 * Tests the script player by running it on a second game session with a display that counts frames
 * instead of drawing. Where it matters, the same line also goes to the fixture's headless runner
 * and the two answers must match. The other tests cover screenshots, whole scripts read from a
 * stream, and a window that closes midway.
 */
#include "apps/desktop/ScriptPlayer.h"

#include "apps/session/SessionFixture.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Counts what the script shows instead of drawing it.
class CountingDisplay : public ScriptDisplay {
public:
    void ShowFrame() override { ++frames; }
    void Screenshot(const std::filesystem::path& file) override {
        // Throws before anything is counted, so a failed screenshot leaves `frames` and `files` as
        // they were.
        if (failWith) {
            throw std::runtime_error(failWith);
        }
        ++frames;
        files.push_back(file);
    }
    // A negative `closeAfter` keeps the window open; 10 closes it once ten frames have been shown,
    // screenshots included.
    bool Closed() const override { return closeAfter >= 0 && frames >= closeAfter; }

    int frames = 0;
    int closeAfter = -1;
    // The text each Screenshot call throws, or null to let it succeed. Only the pointer is kept,
    // so the text must stay alive meanwhile.
    const char* failWith = nullptr;
    std::vector<std::filesystem::path> files;
};

// A script played in a window and the same lines played headless, side by side.
class ScriptPlayerTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // The twin gets its own folder, so that its files stay apart from those of the headless
        // session.
        twinFolder = FreshFolder();
        twin = std::make_unique<GameSession>(Options(twinFolder));
        player = std::make_unique<ScriptPlayer>(*twin, display);
    }
    void TearDown() override {
        // The player was built on `twin`, so it goes first; the session in turn ends before its
        // folder is deleted.
        player.reset();
        twin.reset();
        std::filesystem::remove_all(twinFolder);
        SessionFixture::TearDown();
    }

    std::filesystem::path twinFolder;
    std::unique_ptr<GameSession> twin;
    CountingDisplay display;
    std::unique_ptr<ScriptPlayer> player;
};

TEST_F(ScriptPlayerTest, AnswersAsTheHeadlessRunnerAndShowsEveryFrame) {
    struct Step {
        const char* line;
        int framesShown; // a wait or a frame count shows each of its frames; anything else, its last
    };
    // Waits are turned into frames at 60 a second and rounded: 0.5 gives 30, 0.0083 gives 0.498
    // and so none, 0.0084 gives 0.504 and so one.
    const Step steps[] = {
        {R"({"do":"wait","seconds":0.5})", 30},
        {R"({"do":"frames","n":7})", 7},
        {R"({"do":"wait","seconds":0.0083})", 0}, // rounds to no frame, as headless
        {R"({"do":"wait","seconds":0.0084})", 1},
        {R"({"do":"frames","n":0})", 0},
        {R"({"do":"key","key":"f1"})", 1},
        {R"({"do":"state"})", 1},
        {R"({"do":"wait","seconds":-1})", 1}, // the runner's own errors
        {R"({"do":"wait","seconds":"2"})", 1},
        {R"({"do":"frames","n":1.5})", 1},
        {R"({"do":"frames","n":216001})", 1},
        {R"({"do":"fly"})", 1},
        {R"(not json)", 1},
        {R"([1,2])", 1},
    };
    // Both sessions live through all steps, so an earlier difference in state can also surface in
    // a later answer.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // The display's count runs on across steps, so the difference is what this step showed.
        const int before = display.frames;
        const std::string answer = player->RunLine(step.line);
        EXPECT_EQ(answer, runner->RunLine(step.line));
        EXPECT_EQ(display.frames - before, step.framesShown);
    }
    // Catches a session that ran more frames than the other even if the answers agreed.
    EXPECT_EQ(twin->App().GetTime().FrameCount(), session->App().GetTime().FrameCount());
}

TEST_F(ScriptPlayerTest, ScreenshotWritesThroughTheDisplay) {
    player->RunLine(R"({"do":"frames","n":3})");
    const nlohmann::json answer = nlohmann::json::parse(player->RunLine(R"({"do":"screenshot","file":"out/a.png"})"));
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["file"], "out/a.png");
    EXPECT_EQ(answer["frame"], 3) << "a screenshot runs no frame";
    ASSERT_EQ(display.files.size(), 1u);
    EXPECT_EQ(display.files[0], "out/a.png");
}

TEST_F(ScriptPlayerTest, ScreenshotErrorsNameTheProblem) {
    struct Case {
        const char* line;
        const char* failWith;
        const char* error;
    };
    // The first three lines are refused for their "file" value, with a display that would have
    // succeeded. In the last the display itself throws, and its text must come back behind the
    // "screenshot: " prefix.
    const Case cases[] = {
        {R"({"do":"screenshot"})", nullptr, "screenshot: \"file\" must name a .png file"},
        {R"({"do":"screenshot","file":""})", nullptr, "screenshot: \"file\" must name a .png file"},
        {R"({"do":"screenshot","file":3})", nullptr, "screenshot: \"file\" must name a .png file"},
        {R"({"do":"screenshot","file":"x.png"})", "cannot write \"x.png\"", "screenshot: cannot write \"x.png\""},
    };
    for (const Case& c : cases) {
        display.failWith = c.failWith;
        const nlohmann::json answer = nlohmann::json::parse(player->RunLine(c.line));
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_EQ(answer["error"], c.error) << c.line;
    }
    EXPECT_TRUE(display.files.empty());
}

TEST_F(ScriptPlayerTest, PlaysLinesToTheEndSkippingBlankOnes) {
    // The second line is empty and the third holds only spaces; neither may produce an answer.
    std::istringstream script("{\"do\":\"frames\",\"n\":2}\n\n   \n{\"do\":\"frames\",\"n\":3}\n");
    std::ostringstream answers;
    player->Play(script, answers);
    std::istringstream lines(answers.str());
    std::vector<long long> frames;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json answer = nlohmann::json::parse(line);
        EXPECT_EQ(answer["ok"], true) << line;
        frames.push_back(answer["frame"]);
    }
    // Exactly two answers are expected, and the frame number runs on: 2 after the first line, 2 +
    // 3 = 5 after the second.
    EXPECT_EQ(frames, (std::vector<long long>{2, 5}));
}

TEST_F(ScriptPlayerTest, StopsWhenTheWindowCloses) {
    // Closes the window inside the first line, after 10 of its 50 frames.
    display.closeAfter = 10;
    std::istringstream script("{\"do\":\"frames\",\"n\":50}\n{\"do\":\"frames\",\"n\":50}\n");
    std::ostringstream answers;
    player->Play(script, answers);
    EXPECT_EQ(twin->App().GetTime().FrameCount(), 10);
    // The first line break is also the last character, so no second answer follows it.
    EXPECT_EQ(answers.str().find('\n'), answers.str().size() - 1) << "the second line is not played";
}

} // namespace

/*
 * Drives a game session through the command runner, sending JSON commands and reading the JSON
 * answers and the state they report. The first tests cover the protocol itself: faulty lines, size
 * limits and exact frame counts. The later ones play the game by clicks, taps, drags and keys,
 * from the splash through the menu into a battle and on to the next level. Tests first bring the
 * session to the menu or the battle when they need it, because most commands act on the scene that
 * is active at that moment.
 */
#include "SessionFixture.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using nlohmann::json;

using CommandRunnerTest = SessionFixture;

// Each line goes in as raw text, since several of them could not be built as a JSON value. Only a
// part of the message is compared, so its wording can grow around that part without breaking the
// test.
TEST_F(CommandRunnerTest, BadLinesAreAnsweredWithTheirFaultAndTheRunnerGoesOn) {
    ReachMenu();
    struct Case {
        std::string line;
        std::string error; // a part of the expected message
    };
    // The cases go from text that does not parse, through a missing or unknown command, to fields
    // that are missing, of the wrong type or out of range. Waits of -1 and 1e9 seconds get the
    // same message because the range has both a lower and an upper end. A drag counts its points
    // from 0, so in [[1,2],[3]] the faulty one is point 1.
    const std::vector<Case> cases{
        {"this is not json", "malformed line"},
        {"{\"do\":\"wait\"", "malformed line"},
        {"[1, 2]", "must be a JSON object"},
        {"{}", "needs \"do\""},
        {"{\"do\":5}", "needs \"do\""},
        {"{\"do\":\"fly\"}", "fly: unknown command"},
        {"{\"do\":\"wait\"}", "wait: missing \"seconds\""},
        {"{\"do\":\"wait\",\"seconds\":\"2\"}", "wait: \"seconds\" must be a number"},
        {"{\"do\":\"wait\",\"seconds\":-1}", "wait: \"seconds\" must be from 0"},
        {"{\"do\":\"wait\",\"seconds\":1e9}", "wait: \"seconds\" must be from 0"},
        {"{\"do\":\"frames\",\"n\":1.5}", "frames: \"n\" must be a whole number"},
        {"{\"do\":\"frames\",\"n\":-3}", "frames: \"n\" must be a whole number"},
        {"{\"do\":\"click\"}", "click: missing \"object\""},
        {"{\"do\":\"click\",\"object\":7}", "click: \"object\" must be a string"},
        {"{\"do\":\"click\",\"object\":\"NoSuchButton\"}", "click: no object \"NoSuchButton\""},
        {"{\"do\":\"click\",\"object\":\"ContinueButton\"}", "click: object \"ContinueButton\" is not shown"},
        {"{\"do\":\"click\",\"object\":\"Drawer\"}", "click: object \"Drawer\" has no screen rectangle"},
        {"{\"do\":\"tap\",\"x\":1}", "tap: missing \"y\""},
        {"{\"do\":\"drag\",\"points\":[],\"seconds\":1}", "drag: \"points\" must be a non-empty array"},
        {"{\"do\":\"drag\",\"points\":[[1,2],[3]],\"seconds\":1}", "drag: point 1 must be an array of 2 numbers"},
        {"{\"do\":\"drag\",\"points\":[[1,2]]}", "drag: missing \"seconds\""},
        {"{\"do\":\"key\",\"key\":\"nokey\"}", "key: no key is called \"nokey\""},
        {"{\"do\":\"project\",\"world\":[1,2]}", "project: \"world\" must be an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        // Taken before the line runs, so that the two checks at the end of the loop can tell a
        // line that ran no frames from one that failed after running some.
        const long long frameBefore = session->App().GetTime().FrameCount();
        const json answer = json::parse(runner->RunLine(c.line));
        EXPECT_EQ(answer["ok"], false) << c.line;
        // Stops the test here because get<std::string>() below throws on a value that is not a
        // string.
        ASSERT_TRUE(answer["error"].is_string()) << c.line << " -> " << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos)
            << c.line << " -> " << answer["error"].get<std::string>();
        EXPECT_EQ(session->App().GetTime().FrameCount(), frameBefore) << c.line << " ran frames";
        // One ordinary command after each fault shows that the runner still works and that nothing
        // of the bad line is left to run: the counter moves by exactly one.
        EXPECT_EQ(Must({{"do", "frames"}, {"n", 1}})["frame"], frameBefore + 1) << "after " << c.line;
    }
}

namespace {

// The brackets balance, so the text is valid JSON and depth is the one thing wrong with it; a
// depth of 2 gives [[]].
std::string NestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A drag over `count` points of the screen's top row.
std::string DragLine(std::size_t count) {
    std::string points;
    for (std::size_t i = 0; i < count; ++i) {
        // The remainder keeps x between 0 and 719, inside the 720-point width, so point 720 starts
        // again at x = 0 and no point is refused for its position.
        points += (i == 0 ? "[" : ",[") + std::to_string(i % 720) + ",0]";
    }
    return R"({"do":"drag","seconds":0,"points":[)" + points + "]}";
}

} // namespace

// Lines an attacker could send: each gets one answer, an error naming the command and the field,
// the answer is valid UTF-8 JSON of bounded size, no frame runs, and the runner goes on.
TEST_F(CommandRunnerTest, HostileLinesAreAnsweredWithTheirFaultAndTheRunnerGoesOn) {
    ReachMenu();
    struct Case {
        const char* name;
        std::string line;
        std::string error; // a part of the expected message
    };
    // An integer too long for 64 bits is read as a floating-point number, so it passes the parser
    // and is refused by the field check, whereas 1e400 does not fit a double and already fails in
    // the parser. The NUL case gives its length explicitly, because a string built from the bare
    // literal would end at the NUL, which follows the 14 bytes of the first object. The oversized
    // line passes the limit by the length of the JSON around its MaxLineBytes letters.
    const std::vector<Case> cases{
        {"a number beyond the double range", R"({"do":"wait","seconds":1e400})", "malformed line"},
        {"a negative number beyond it", R"({"do":"tap","x":-1e400,"y":0})", "malformed line"},
        {"an integer beyond 64 bits", R"({"do":"frames","n":123456789012345678901234567890})",
         "frames: \"n\" must be a whole number"},
        {"a number beyond the float range", R"({"do":"tap","x":1e300,"y":0})", "tap: \"x\" is out of range"},
        {"a projection beyond the float range", R"({"do":"project","world":[1e300,0,0]})",
         "project: \"world\" must hold finite numbers"},
        {"a projection with no screen point", R"({"do":"project","world":[3e38,3e38,3e38]})", "project: \"world\""},
        {"invalid UTF-8 in the command name", "{\"do\":\"w\xff\xfeit\"}", "malformed line"},
        {"invalid UTF-8 outside strings", "{\"do\":\"state\"}\xff", "malformed line"},
        {"arrays nested 50,000 deep", R"({"do":"tap","x":)" + NestedArrays(50000) + "}",
         "malformed line: nested deeper"},
        {"a bare nest 50,000 deep", NestedArrays(50000), "malformed line: nested deeper"},
        {"a NUL byte before more text", std::string("{\"do\":\"state\"}\0{\"do\":\"wait\",\"seconds\":60}", 40),
         "malformed line: a NUL byte at byte 14"},
        {"a line over a megabyte", R"({"do":"key","key":")" + std::string(CommandRunner::MaxLineBytes, 'k') + "\"}",
         "malformed line: longer than"},
        {"a drag of too many points", DragLine(CommandRunner::MaxDragPoints + 1),
         "drag: \"points\" holds 10001 points"},
        {"a long unknown command", R"({"do":")" + std::string(100000, 'z') + "\"}", "unknown command"},
        {"a long key name", R"({"do":"key","key":")" + std::string(100000, 'q') + "\"}", "key: no key is called"},
        {"a long object name", R"({"do":"click","object":")" + std::string(100000, 'o') + "\"}", "click: no object"},
    };
    // Some of the lines carry a name of 100,000 letters, so an answer that repeated the name in
    // full would break this bound.
    constexpr std::size_t LongestAnswer = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long frameBefore = session->App().GetTime().FrameCount();
        const std::string text = runner->RunLine(c.line);
        // The failure message is cut to 300 characters, since the text that breaks the bound may
        // itself be huge.
        EXPECT_LE(text.size(), LongestAnswer) << text.substr(0, 300);
        const json answer = json::parse(text); // throws on invalid UTF-8
        EXPECT_EQ(answer["ok"], false);
        ASSERT_TRUE(answer["error"].is_string()) << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer["error"];
        EXPECT_EQ(session->App().GetTime().FrameCount(), frameBefore) << "ran frames";
        EXPECT_EQ(Must({{"do", "frames"}, {"n", 1}})["frame"], frameBefore + 1);
    }
}

// The counterpart of the refused drag of 10,001 points: exactly MaxDragPoints must still be
// accepted, so the limit is inclusive.
TEST_F(CommandRunnerTest, ADragOfTheMostPointsRunsAFramePerPointAndOneToLetGo) {
    ReachMenu();
    const long long before = session->App().GetTime().FrameCount();
    const json answer = json::parse(runner->RunLine(DragLine(CommandRunner::MaxDragPoints)));
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    // With the limit at 10,000 points the counter moves by 10,001, even though the drag asks for 0
    // seconds: the points are never merged into fewer frames.
    EXPECT_EQ(answer["frame"], before + static_cast<long long>(CommandRunner::MaxDragPoints) + 1);
}

TEST_F(CommandRunnerTest, WaitAndFramesRunExactFramesOfASixtiethOfASecond) {
    struct Case {
        json command;
        long long frames;
    };
    // Seconds turn into frames at 60 to the second, so 0.5 gives 30 and 1.0 / 60 gives exactly 1
    // in spite of rounding. Zero is valid for both commands and runs nothing.
    const std::vector<Case> cases{
        {{{"do", "frames"}, {"n", 7}}, 7},        {{{"do", "frames"}, {"n", 0}}, 0},
        {{{"do", "wait"}, {"seconds", 0.5}}, 30}, {{{"do", "wait"}, {"seconds", 1.0 / 60}}, 1},
        {{{"do", "wait"}, {"seconds", 0}}, 0},
    };
    for (const Case& c : cases) {
        // Read before the frameStats call, so the frame check below also shows that asking for the
        // statistics runs no frame.
        const long long before = session->App().GetTime().FrameCount();
        const long long costedBefore = Must({{"do", "frameStats"}})["frames"];
        EXPECT_EQ(Must(c.command)["frame"], before + c.frames) << c.command.dump();
        EXPECT_EQ(Must({{"do", "frameStats"}})["frames"], costedBefore + c.frames) << "every frame run is costed";
    }
    // The cases above ran 7 + 30 + 1 = 38 frames, so there is something to average.
    const json cost = Must({{"do", "frameStats"}});
    EXPECT_GT(cost["meanMs"].get<double>(), 0.0);
    EXPECT_GE(cost["maxMs"].get<double>(), cost["meanMs"].get<double>());
}

TEST_F(CommandRunnerTest, TheSplashOpensTheGameSceneAndItsStateFillsIn) {
    // Must be read before ReachMenu, while the splash is still the active scene; afterwards the
    // energy and the button would no longer be null.
    const json splash = State();
    EXPECT_EQ(splash["scene"], "Splash");
    EXPECT_TRUE(splash["energy"].is_null()) << "the splash has no energy";
    EXPECT_TRUE(splash["ui"]["PlayButton"].is_null()) << "a named object the scene lacks is null";
    EXPECT_EQ(Do({{"do", "click"}, {"object", "PlayButton"}})["ok"], false);

    ReachMenu();
    const json menu = State();
    // A key that is present with a null value also passes here, so this loop checks only the shape
    // of the state; the values are checked one by one below.
    for (const char* key :
         {"timeScale", "levelIndex", "levelToUi", "levels", "energy", "maxEnergy", "money", "upgrades", "progress",
          "selectedType", "zombies", "soldiers", "drawingEnabled", "tutorialStep", "ui", "save"}) {
        EXPECT_TRUE(menu.contains(key)) << key;
    }
    EXPECT_EQ(menu["scene"], "Game");
    EXPECT_EQ(menu["timeScale"], 0.0) << "the main menu freezes the battlefield";
    // The index counts from 0 and the number shown to the player from 1, so index 0 goes with
    // levelToUi 1 and the text for level 1.
    EXPECT_EQ(menu["levelIndex"], 0);
    EXPECT_EQ(menu["levelToUi"], 1);
    EXPECT_EQ(menu["levels"], 2);
    EXPECT_EQ(menu["energy"], 20);
    EXPECT_EQ(menu["maxEnergy"], 20);
    EXPECT_EQ(menu["money"], 0);
    EXPECT_EQ(menu["upgrades"], (json{{"Melee", 1}, {"Range", 1}, {"Mutant", 1}}));
    EXPECT_EQ(menu["progress"], (json{{"Melee", 0}, {"Range", 0}, {"Mutant", 0}}));
    EXPECT_EQ(menu["selectedType"], "Melee");
    EXPECT_EQ(menu["drawingEnabled"], false);
    EXPECT_EQ(menu["tutorialStep"], 0) << "the first step waits for Play, not drawn over the menu";
    EXPECT_EQ(menu["ui"]["MainMenu"]["active"], true);
    EXPECT_EQ(menu["ui"]["MenuLevelText"]["text"], "关卡 1");
    EXPECT_EQ(menu["ui"]["PlayButton"]["interactable"], true);
    EXPECT_TRUE(menu["ui"]["PlayButton"]["text"].is_null()) << "a button without a label has no text";
    EXPECT_TRUE(menu["ui"]["MainMenu"]["interactable"].is_null()) << "a panel is no button";
    EXPECT_EQ(menu["ui"]["ResultPanel"]["active"], false);
    EXPECT_EQ(menu["ui"]["UpgradeMelee"]["interactable"], false) << "no coins for the first step";
}

TEST_F(CommandRunnerTest, ATapAtTheTopLeftPointOfAButtonPressesIt) {
    ReachMenu();
    Engine::Scene& scene = session->Active();
    // ScreenRect measures y upwards from the bottom of the screen, while commands measure it
    // downwards from the top.
    const Engine::Vector2 centre =
        scene.FindObject("PlayButton", true)->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    const float height = static_cast<float>(session->App().GetScreen().Height());
    // A tap at the bottom-left reading of the same point misses the button.
    Must({{"do", "tap"}, {"x", centre.x}, {"y", centre.y}});
    EXPECT_EQ(State()["ui"]["MainMenu"]["active"], true);
    // Flipping y turns the engine's point into the runner's: on a screen 1280 high, a centre at y
    // = 300 is tapped at y = 980.
    Must({{"do", "tap"}, {"x", centre.x}, {"y", height - centre.y}});
    const json state = State();
    EXPECT_EQ(state["ui"]["MainMenu"]["active"], false);
    // Pressing Play both hides the menu and sets the frozen battlefield going.
    EXPECT_EQ(state["timeScale"], 1.0);
}

TEST_F(CommandRunnerTest, ProjectGivesTheMainCameraPointFromTheTopLeft) {
    ReachMenu();
    const Engine::Camera* camera = Engine::Camera::Main(session->Active());
    ASSERT_NE(camera, nullptr);
    const float height = static_cast<float>(session->App().GetScreen().Height());
    // The points differ in side, height and depth, so a mistake in one axis cannot hide. The
    // camera's own projection is the reference: x must match as it is and y after the flip.
    for (const Engine::Vector3 world :
         {Engine::Vector3{0, 0, 2}, Engine::Vector3{-3, 0, 8}, Engine::Vector3{4, 1, 20}}) {
        const Engine::Vector3 engine = camera->WorldToScreenPoint(world);
        const json screen = Screen(world.x, world.y, world.z);
        EXPECT_FLOAT_EQ(screen[0].get<float>(), engine.x);
        EXPECT_FLOAT_EQ(screen[1].get<float>(), height - engine.y);
    }
}

TEST_F(CommandRunnerTest, ADragOnTheGroundSpawnsZombiesPaidFromTheEnergy) {
    ReachBattle();
    const json before = State();
    // An ASSERT, because the first soldier is read by index below and an empty list has none.
    ASSERT_EQ(before["soldiers"].size(), 1u);
    EXPECT_EQ(before["zombies"].size(), 0u);
    const json soldier = before["soldiers"][0];
    EXPECT_EQ(soldier["kind"], "Melee");
    EXPECT_EQ(soldier["level"], 1);
    EXPECT_TRUE(soldier["target"].is_null()) << "soldiers stand idle until the first zombie";

    // A single point with no duration is a press and release in one place, which spawns one
    // zombie.
    Must({{"do", "drag"}, {"points", {Screen(-1, 0, 2)}}, {"seconds", 0}});
    const json after = State();
    ASSERT_EQ(after["zombies"].size(), 1u);
    EXPECT_EQ(after["energy"], 17) << "a zombie costs 3 of the 20";
    const json zombie = after["zombies"][0];
    EXPECT_EQ(zombie["kind"], "Melee");
    EXPECT_EQ(zombie["level"], 1);
    EXPECT_EQ(zombie["health"], 30);
    // The position makes a round trip from the world to a screen point and back to the ground, so
    // it is compared with a small tolerance.
    EXPECT_NEAR(zombie["position"][0].get<float>(), -1.0f, 0.05f);
    EXPECT_NEAR(zombie["position"][2].get<float>(), 2.0f, 0.05f);

    // A held line spawns one more zombie each quarter second along the way.
    Must({{"do", "drag"}, {"points", {Screen(-3, 0, 0), Screen(3, 0, 0)}}, {"seconds", 0.6}});
    const json line = State();
    // The count includes the zombie from the first drag. A lower bound is used because the exact
    // number depends on where the quarter seconds fall in the 0.6 seconds.
    EXPECT_GE(line["zombies"].size(), 3u);
    EXPECT_EQ(line["tutorialStep"], 2) << "the first step ends with its second zombie";
}

TEST_F(CommandRunnerTest, EscapeOpensTheExitDialogAndFreezesTheLevel) {
    ReachBattle();
    EXPECT_EQ(State()["ui"]["ExitContinueButton"]["active"], false);
    Must({{"do", "key"}, {"key", "escape"}});
    const json open = State();
    EXPECT_EQ(open["ui"]["ExitContinueButton"]["active"], true);
    EXPECT_EQ(open["timeScale"], 0.0);
    // The click has to work while the time scale is 0, otherwise the player could never leave the
    // dialog.
    Must({{"do", "click"}, {"object", "ExitContinueButton"}});
    const json closed = State();
    EXPECT_EQ(closed["ui"]["ExitContinueButton"]["active"], false);
    EXPECT_EQ(closed["timeScale"], 1.0);
}

TEST_F(CommandRunnerTest, AWonLevelPaysSavesAndMovesOnAtContinue) {
    ReachBattle();
    // The tutorial: two zombies, the range button, the melee button and one more zombie.
    Must({{"do", "drag"}, {"points", {Screen(-1, 0, 2)}}, {"seconds", 0}});
    // The tutorial step stays at 1 until this second zombie, so the two drags must come before the
    // click on the range button.
    Must({{"do", "drag"}, {"points", {Screen(1, 0, 2)}}, {"seconds", 0}});
    EXPECT_EQ(State()["tutorialStep"], 2);
    Must({{"do", "click"}, {"object", "RangeButton"}});
    const json selected = State();
    EXPECT_EQ(selected["selectedType"], "Range");
    EXPECT_EQ(selected["tutorialStep"], 3);
    Must({{"do", "click"}, {"object", "MeleeButton"}});
    // The melee type was chosen again just before, so this zombie is not of the type that the step
    // asked the player to select, and the tutorial still ends.
    Must({{"do", "drag"}, {"points", {Screen(0, 0, 1)}}, {"seconds", 0}});
    EXPECT_EQ(State()["tutorialStep"], 0);

    json won;
    // Polls every 0.1 seconds for up to 20 seconds of game time. The state is read before each
    // wait, so when the loop breaks, won holds the first reading that shows the result and the
    // checks below see the level before Continue changes anything.
    for (int step = 0; step < 200; ++step) {
        won = State();
        if (won["ui"]["ResultPanel"]["active"] == true) {
            break;
        }
        Must({{"do", "wait"}, {"seconds", 0.1}});
    }
    ASSERT_EQ(won["ui"]["ResultPanel"]["active"], true) << "the level was never won";
    EXPECT_EQ(won["ui"]["ResultText"]["text"], "你赢了");
    EXPECT_EQ(won["money"], 5);
    EXPECT_EQ(won["drawingEnabled"], false);
    EXPECT_EQ(won["soldiers"].size(), 0u);
    // The coins are in the save as soon as the result shows, before Continue is pressed.
    EXPECT_EQ(won["save"]["Money"], 5);
    EXPECT_EQ(won["save"]["Tutorial"], true);
    // A fresh save may have no Level entry yet, so a missing one counts as 0.
    EXPECT_EQ(won["save"].value("Level", 0), 0) << "the level index moves only on continue";

    // The result panel slides in, so its button gets a second to settle before it is clicked.
    Must({{"do", "wait"}, {"seconds", 1}});
    Must({{"do", "click"}, {"object", "ContinueButton"}});
    const json next = State();
    EXPECT_EQ(next["save"]["Level"], 1);
    // Continue moves the saved level and the running one together: index 1, shown to the player as
    // 2.
    EXPECT_EQ(next["levelIndex"], 1);
    EXPECT_EQ(next["levelToUi"], 2);
    EXPECT_EQ(next["ui"]["GameLevelText"]["text"], "关卡 2");
    EXPECT_EQ(next["zombies"].size(), 0u) << "the fighters of the won level are gone";
}

// A window shows the game at its own size; scripts keep speaking 720 x 1280 points.
TEST_F(CommandRunnerTest, ScriptPointsAreReferencePixelsOnAScreenOfAnySize) {
    ReachMenu();
    const json atReference = Screen(0, 0, 5);
    const Engine::Rect playRect =
        session->Active().FindObject("PlayButton", true)->GetComponent<Engine::RectTransform>()->ScreenRect();
    // Taken at the reference size, where one screen pixel is one reference point; the rectangle
    // read after the resize is compared with it.
    const Engine::Vector2 play = playRect.Center();
    // Half the reference size in both directions, so the reference point (360, 640) falls on pixel
    // (180, 320).
    session->App().GetScreen().SetSize(360, 640);
    // A frame runs between the resize and the readings, so that the interface can be laid out for
    // the new size.
    Must({{"do", "frames"}, {"n", 1}});
    // The state gives the button's rectangle in the same reference points, left, top, width, height.
    const json rect = State()["ui"]["PlayButton"]["rect"];
    ASSERT_TRUE(rect.is_array()) << rect.dump();
    EXPECT_NEAR(rect[0].get<float>(), playRect.min.x, 0.5f);
    // The state gives the top edge measured from the top, which is 1280 minus the upper edge that
    // ScreenRect measures from the bottom.
    EXPECT_NEAR(rect[1].get<float>(), 1280.0f - playRect.max.y, 0.5f);
    EXPECT_NEAR(rect[2].get<float>(), playRect.Width(), 0.5f);
    EXPECT_NEAR(rect[3].get<float>(), playRect.Height(), 0.5f);
    const json halfSize = Screen(0, 0, 5);
    EXPECT_NEAR(halfSize[0].get<float>(), atReference[0].get<float>(), 0.5f);
    EXPECT_NEAR(halfSize[1].get<float>(), atReference[1].get<float>(), 0.5f);
    // The Play button's centre in reference points from the top-left, tapped on the small screen.
    Must({{"do", "tap"}, {"x", play.x}, {"y", 1280.0f - play.y}});
    EXPECT_EQ(State()["timeScale"], 1.0) << "the tap reached the button where the small screen shows it";
}

TEST_F(CommandRunnerTest, ALivePageRefusesTheCommandsThatWaitForGameTime) {
    ReachBattle();
    // A second runner on the same session. Setup and frame readings still go through the fixture's
    // helpers, because this one refuses the frames command.
    CommandRunner live(*session, CommandRunner::Pace::Live);
    // Asking for 0 frames returns the counter without moving it.
    const auto frameNow = [&] { return Must({{"do", "frames"}, {"n", 0}})["frame"].get<long long>(); };
    const long long frame = frameNow();
    for (const json& command : {json{{"do", "wait"}, {"seconds", 1}}, json{{"do", "frames"}, {"n", 5}},
                                json{{"do", "drag"}, {"points", {Screen(0, 0, 2)}}, {"seconds", 0}}}) {
        // The commands are well formed, so the pace is the one reason left to refuse them, and the
        // message has to say so.
        const json answer = live.Run(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        EXPECT_NE(answer["error"].get<std::string>().find("real time"), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(frameNow(), frame) << "a refused command runs no frame";

    // Commands that do not wait for game time still work live, and the effect of the key is
    // already visible to the state command that follows.
    EXPECT_EQ(live.Run({{"do", "key"}, {"key", "escape"}})["ok"], true);
    EXPECT_EQ(live.Run({{"do", "state"}})["ui"]["ExitContinueButton"]["active"], true);
}

// Plays the campaign script in the real window at two sizes and looks at the pictures as a
// person would: is the menu there, do the creatures show in a fight, does the win panel read.
#include "CanvasLayout.h"
#include "Picture.h"
#include "game/economy/MonoResultPanel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The script, the scene and the material records are all found from this root, so the directory
// the test is started in does not matter.
const std::filesystem::path Source(HORDE_SOURCE_DIR);

struct ScreenSize {
    int width;
    int height;
    // Serves as the work directory, the --size argument and the test's name suffix, so it must
    // keep the form the program accepts and hold only characters GoogleTest allows in names.
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The script's lines; their screen points are 720 x 1280 reference points on any window size.
std::vector<std::string> ScriptLines(const std::filesystem::path& file) {
    std::ifstream script(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) {
        // Blank lines are dropped because answers are later matched to lines by position.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Parsing here makes a malformed line throw before the game is started, and dump() puts
        // the command back on one line.
        lines.push_back(json::parse(line).dump());
    }
    return lines;
}

// The quotes keep spaces in a path from splitting it into several shell words.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// `kind` may stand anywhere in the record's name, so several materials can contribute colours to
// one kind.
std::vector<Rgb> MaterialColours(const std::string& kind) {
    std::ifstream file(Source / "assets/records/Materials.json");
    const json materials = json::parse(file);
    std::vector<Rgb> colours;
    for (const json& record : materials["records"]) {
        if (record["fields"]["name"].get<std::string>().find(kind) != std::string::npos) {
            colours.push_back(Rgb::FromHex(record["fields"]["color"]));
        }
    }
    return colours;
}

// Accepts 215 and up on each channel, which leaves room for slightly blended text.
bool White(Rgb pixel) { return Near(pixel, {255, 255, 255}, 40); }

// Play has to come before Shot, because it sets the directory Shot reads from and produces the
// pictures. GoogleTest builds a new fixture for each size, so nothing carries over between them.
class ScriptedScreenshots : public ::testing::TestWithParam<ScreenSize> {
protected:
    // Runs the script in the window; the pictures land in `work`.
    void Play(const ScreenSize& size) {
        work = std::filesystem::path(HORDE_SCREENSHOT_WORK) / size.Name();
        // Clears the last run's output, so an old picture or save cannot stand in for one the game
        // failed to write.
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        const std::vector<std::string> lines = ScriptLines(Source / "tests/apps/desktop/campaign.jsonl");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before the program reads it.
        std::ofstream(work / "script.jsonl") << [&lines] {
            std::string text;
            for (const std::string& line : lines) {
                text += line + "\n";
            }
            return text;
        }();
        // The relative names all resolve inside the work directory, thanks to the cd. Answers come
        // on standard output, one per line, and errors are kept apart so they do not disturb the
        // parsing.
        const std::string command = "cd " + Quoted(work) + " && " + Quoted(HORDE_PROGRAM) +
                                    " --script script.jsonl --size " + size.Name() +
                                    " --save-dir save > answers.jsonl 2> errors.txt";
        const int status = std::system(command.c_str());
        std::ifstream errors(work / "errors.txt");
        std::stringstream said;
        said << errors.rdbuf();
        // std::system returns a wait status, not an exit code, so it is decoded first; a program
        // ended by a signal fails here too. The program's error text is added to the message.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << said.str();

        std::ifstream answers(work / "answers.jsonl");
        std::size_t count = 0;
        for (std::string answer; std::getline(answers, answer); ++count) {
            // Must stop the method, since lines[count] is read just below.
            ASSERT_LT(count, lines.size()) << "more answers than lines";
            const json parsed = json::parse(answer);
            EXPECT_EQ(parsed["ok"], true) << lines[count] << " -> " << answer;
            // Answers without "ui" leave the earlier state in place, so the last one that
            // describes the screen is what remains.
            if (parsed.contains("ui")) {
                lastState = parsed;
            }
        }
        EXPECT_EQ(count, lines.size()) << "every line is answered";
        // On this non-const JSON, operator[] creates missing keys as null, so a run that never
        // reported the text fails the comparison.
        EXPECT_EQ(lastState["ui"]["ResultText"]["text"], std::string(MonoResultPanel::WinText))
            << "the level was not won";
    }

    // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a method
    // that returns a Picture. An unreadable file throws from the constructor.
    Picture Shot(const char* name, const ScreenSize& size) {
        Picture picture(work / name);
        EXPECT_EQ(picture.Width(), size.width) << name;
        EXPECT_EQ(picture.Height(), size.height) << name;
        return picture;
    }

    std::filesystem::path work;
    json lastState; // the script's last state answer
    CanvasLayout layout{Source / "assets/scenes/Game.json"};
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& size) { return size.param.Name(); }

TEST_P(ScriptedScreenshots, ShowTheMenuSettingsFightAndWin) {
    const ScreenSize size = GetParam();
    // A failed ASSERT inside Play only leaves Play, so the wrapper is needed to end the test
    // before it looks for pictures.
    ASSERT_NO_FATAL_FAILURE(Play(size));
    const auto rect = [&](const char* path) { return layout.Rect(path, size.width, size.height); };
    // Where the creatures meet, above the buttons at the bottom.
    const PixelRect field{0, size.height / 5, size.width, size.height * 3 / 10};
    const std::vector<Rgb> zombies = MaterialColours("Zombie");
    const std::vector<Rgb> soldiers = MaterialColours("Soldier");
    // A creature's colour that the empty field of the menu does not have (its grass is green too).
    std::unordered_set<int> emptyField;
    // The matcher holds both the colour list and emptyField by reference. The list must therefore
    // be a named variable that outlives it, and the set may be filled after this point, as long as
    // that happens before the fight is examined.
    const auto any = [&emptyField](const std::vector<Rgb>& colours) {
        return [&colours, &emptyField](Rgb pixel) {
            if (emptyField.contains(Coarse(pixel))) {
                return false;
            }
            for (const Rgb colour : colours) {
                if (LitNear(pixel, colour, 16)) {
                    return true;
                }
            }
            return false;
        };
    };

    const Picture menu = Shot("menu.png", size);
    // Colours on fewer than 4 pixels are left out, so a few stray pixels in the menu do not rule
    // out a creature's shade.
    emptyField = menu.CoarseColours(field, 4);
    {
        SCOPED_TRACE("menu");
        EXPECT_GE(menu.CoarseColourCount(), 40) << "a nearly blank menu";
        EXPECT_GE(menu.Share(rect("Canvas/MainMenu/MenuLevelText"), White), 0.03) << "the level title is missing";
        const PixelRect play = rect("Canvas/MainMenu/PlayButton");
        // Green must lead red by more than 20 and blue by more than 10, so white and grey pixels
        // do not count.
        EXPECT_GE(menu.Share(play, [](Rgb p) { return p.g > p.r + 20 && p.g > p.b + 10; }), 0.4)
            << "the play button is not green";
        EXPECT_GE(menu.Share(rect("Canvas/MainMenu/PlayButton/Caption"), White), 0.005)
            << "the play caption is missing";
    }
    {
        SCOPED_TRACE("settings");
        const Picture settings = Shot("settings.png", size);
        // Taken from the scene file, so recolouring the panel there needs no change here.
        const Rgb panel = layout.Colour("Canvas/SettingsPanel", "Image");
        EXPECT_GE(settings.Share(rect("Canvas/SettingsPanel"), [panel](Rgb p) { return SameHue(p, panel, 0.06); }), 0.5)
            << "the settings panel does not cover the screen";
        EXPECT_GE(settings.Share(rect("Canvas/SettingsPanel/Title"), White), 0.03) << "the settings title is missing";
    }
    {
        SCOPED_TRACE("fight");
        const Picture fight = Shot("fight.png", size);
        const double zombieShare = fight.Share(field, any(zombies));
        const double soldierShare = fight.Share(field, any(soldiers));
        EXPECT_GE(zombieShare, 0.02) << "no zombies on the field";
        EXPECT_GE(soldierShare, 0.008) << "no soldiers on the field";
        // The upper bound catches a picture where something in a creature's colour fills the area,
        // which the two lower bounds would accept.
        EXPECT_LT(zombieShare + soldierShare, 0.5) << "the field is covered up";
    }
    {
        SCOPED_TRACE("win");
        const Picture result = Shot("result.png", size);
        // The game tints the panel with its win colour.
        const Engine::Color tint = MonoResultPanel::WinColor;
        // Scales the tint to the 0 to 255 range and drops the fraction, so 0.5 becomes 127. The
        // hue tolerance of 0.06 absorbs that.
        const Rgb green{static_cast<int>(tint.r * 255.0f), static_cast<int>(tint.g * 255.0f),
                        static_cast<int>(tint.b * 255.0f)};
        const auto panelGreen = [green](Rgb p) { return SameHue(p, green, 0.06); };
        EXPECT_GE(result.Share(rect("Canvas/ResultPanel"), panelGreen), 0.5) << "the green result panel is missing";
        const PixelRect text = rect("Canvas/ResultPanel/ResultText");
        EXPECT_GE(result.Share(text, White), 0.03) << "the result text is missing";
        // The remaining 30% leaves room for pixels that are neither colour, such as letter edges
        // blended from both.
        EXPECT_GE(result.Share(text, [&](Rgb p) { return White(p) || panelGreen(p); }), 0.7)
            << "the result text is not white on green";
    }
}

// The second size is exactly half the first, so the layout scale goes from 1 to 0.5 and the
// thresholds, being shares of an area, apply to both.
INSTANTIATE_TEST_SUITE_P(Sizes, ScriptedScreenshots, ::testing::Values(ScreenSize{720, 1280}, ScreenSize{360, 640}),
                         SizeName);

} // namespace

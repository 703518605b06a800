// What a player sees of the shipped campaign at the phone sizes: the sides told apart by their
// colours, and the hints, labels and effects that must not cover what they explain.
#include "ColourMeasures.h"
#include "SessionFixture.h"

#include "apps/session/SessionControls.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/visual/MeshShape.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/SkinnedMeshRenderer.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/MonoProgressButton.h"
#include "game/effects/MonoParticles.h"
#include "game/shared/EnumText.h"
#include "game/spawning/MonoEnergyText.h"
#include "game/spawning/SoldierSpawnManager.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The test parameter: the screen size in pixels.
struct ScreenSize {
    int width;
    int height;
};

// Gives each run a readable suffix such as 360x640. GoogleTest accepts only letters, digits and
// underscores there.
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

// A box on the screen in the runner's reference points, from the top-left corner.
struct ScreenBox {
    float left;
    float top;
    float right;
    float bottom;

    // Takes x, y, width and height: {10, 20, 30, 40} becomes left 10, top 20, right 40 and bottom
    // 60.
    static ScreenBox FromRect(const std::array<float, 4>& rect) {
        return {rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]};
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at
    // 50 and one starting at 50 are apart.
    bool Overlaps(const ScreenBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::string Describe(const ScreenBox& box) {
    return "[" + std::to_string(box.left) + ", " + std::to_string(box.top) + " to " + std::to_string(box.right) + ", " +
           std::to_string(box.bottom) + "]";
}

// The world box of a solid as the renderer draws it: a sphere is as tall as it is wide.
struct WorldBox {
    Engine::Vector3 min;
    Engine::Vector3 max;
};

// The centre goes through the whole transform, while the extents take only the scale, so the box
// describes parts that stand square to the world axes. A height of 2 under a scale of 0.5 gives
// half a unit up and down from the centre. The absolute value keeps min below max when a scale is
// negative.
WorldBox BoxOf(const Engine::MeshShape& shape) {
    Engine::Vector3 extent = shape.size;
    // Only the x size counts for a sphere: a size of {1, 3, 1} still gives a box of 1 on each
    // side.
    if (shape.shape == Engine::MeshKind::Sphere) {
        extent = {shape.size.x, shape.size.x, shape.size.x};
    } else if (shape.shape == Engine::MeshKind::Plane) {
        extent.y = 0.0f;
    }
    const Engine::Transform& transform = shape.GetTransform();
    const Engine::Vector3 centre = transform.TransformPoint(shape.center);
    const Engine::Vector3 scale = transform.LossyScale();
    const Engine::Vector3 half{extent.x * std::abs(scale.x) / 2.0f, extent.y * std::abs(scale.y) / 2.0f,
                               extent.z * std::abs(scale.z) / 2.0f};
    return {centre - half, centre + half};
}

// A game of the shipped campaign from a save of the test's own, on a screen of the given size.
class CampaignReadability : public SessionFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // Left empty in place of the base's, because each test first chooses the save and then starts
    // the session through Start.
    void SetUp() override {}

    // Builds a session on a fresh folder, in a fixed order: the save goes to disk, the session
    // opens, the screen takes the test's size, and last come the runner and the controls, which
    // both refer to the session.
    void Start(const json& saveEntries) {
        folder = FreshFolder();
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the session is created.
        std::ofstream(folder / "save.json") << json{{"version", 1}, {"entries", saveEntries}}.dump();
        SessionOptions options = Options(folder);
        options.assets = {std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
        session = std::make_unique<GameSession>(std::move(options));
        session->App().GetScreen().SetSize(GetParam().width, GetParam().height);
        runner = std::make_unique<CommandRunner>(*session);
        controls = std::make_unique<SessionControls>(*session);
    }
    // The controls refer to the session, so they go before the base takes the rest down. The spawn
    // effect test also calls this between its levels and GoogleTest calls it once more at the end;
    // by then `controls` is empty and resetting it does nothing.
    void TearDown() override {
        controls.reset();
        SessionFixture::TearDown();
    }

    // A player who finished the tutorial, at the level of index `level`.
    void StartAtLevel(int level) {
        // `level` counts from 0. Each saved entry carries its type beside its value.
        Start({{"Tutorial", {{"type", "bool"}, {"value", true}}}, {"Level", {{"type", "int"}, {"value", level}}}});
    }

    Engine::Scene& Scene() { return session->Active(); }
    // An unknown name fails the check and gives an empty box at the corner, so the test goes on to
    // report its other findings.
    ScreenBox UiBox(const char* name) {
        const auto rect = controls->ReferenceRect(name);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect ? ScreenBox::FromRect(*rect) : ScreenBox{};
    }
    // A UI object's box, for objects whose names are not unique.
    ScreenBox UiBox(const Engine::SceneObject& object) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        EXPECT_NE(rect, nullptr) << object.Path();
        if (rect == nullptr) {
            return {};
        }
        // In pixels, with y counted upwards from the bottom.
        const Engine::Rect screen = rect->ScreenRect();
        const Engine::Screen& size = session->App().GetScreen();
        const float x = static_cast<float>(Engine::Screen::ReferenceWidth) / static_cast<float>(size.Width());
        const float y = static_cast<float>(Engine::Screen::ReferenceHeight) / static_cast<float>(size.Height());
        const float height = static_cast<float>(size.Height());
        // Scales pixels to reference points and flips y, so the box can be compared with projected
        // ones. On a screen 1280 high, a rect whose max.y is 1280 gets a top of 0, and one whose
        // min.y is 0 gets a bottom of ReferenceHeight.
        return {screen.min.x * x, (height - screen.max.y) * y, screen.max.x * x, (height - screen.min.y) * y};
    }
    // Every soldier's head that `ui` covers, with where.
    std::string HeadsUnder(const ScreenBox& ui) {
        // Stays empty when no head is covered. Comparing it with "" then makes a failure print the
        // whole list instead of a bare false.
        std::string covered;
        for (const Engine::MeshShape* head : SoldierHeads()) {
            const ScreenBox seen = Projected(BoxOf(*head));
            if (ui.Overlaps(seen)) {
                covered += " " + head->Object().Path() + " " + Describe(seen);
            }
        }
        return covered;
    }
    ScreenBox Projected(const WorldBox& box) {
        // Starts inside out, so the first corner replaces all four sides.
        ScreenBox screen{1e9f, 1e9f, -1e9f, -1e9f};
        // The three bits of `corner` choose min or max for x, y and z: 5 is binary 101 and takes
        // max x, min y and max z. All eight are needed, since under a perspective camera it
        // depends on the view which of them lies outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 point{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                        (corner & 4) ? box.max.z : box.min.z};
            const Engine::Vector2 at = controls->Project(point);
            screen = {std::min(screen.left, at.x), std::min(screen.top, at.y), std::max(screen.right, at.x),
                      std::max(screen.bottom, at.y)};
        }
        return screen;
    }
    // The head of every living soldier, on the model it shows now, once the model has popped in.
    std::vector<const Engine::MeshShape*> SoldierHeads() {
        std::vector<const Engine::MeshShape*> heads;
        for (const MonoSoldier* soldier : Scene().FindComponents<MonoSoldier>()) {
            for (const Engine::MeshShape* shape : soldier->Object().GetComponentsInChildren<Engine::MeshShape>()) {
                // The pop-in scales the model, which is the head's parent. A head at half scale
                // would sit lower and look smaller than the one the player ends up with, so it is
                // left out until the scale is 1, with a little room for rounding.
                const Engine::SceneObject* model = shape->Object().Parent();
                if (shape->Object().Name() == "Head" && model != nullptr &&
                    model->GetTransform().LocalScale().y > 0.999f) {
                    heads.push_back(shape);
                }
            }
        }
        return heads;
    }
    // Gives access to the creature and text patterns the scene is set up with; the reference holds
    // only while this scene is loaded.
    const GameInstaller& Installer() {
        const GameInstaller* installer = Scene().FindComponent<GameInstaller>(true);
        EXPECT_NE(installer, nullptr);
        return *installer;
    }

    std::unique_ptr<SessionControls> controls;
};

// ---- The two sides --------------------------------------------------------------------------

// What one creature model shows: the colour of its head and of its body.
struct Look {
    // Path, type and level of the model, used only in failure messages.
    std::string name;
    Engine::Color head;
    Engine::Color body;
};

// Follows the same route as the drawing: the part's shape holds an index, and the model's renderer
// holds the material for it. Each missing link is reported, and the default colour is returned so
// that the other models still get checked.
Engine::Color PartColour(const Engine::SceneObject& model, const char* part) {
    const Engine::SceneObject* object = model.FindChild(part);
    const auto* shape = object != nullptr ? object->GetComponent<Engine::MeshShape>() : nullptr;
    const auto* renderer = model.GetComponent<SkinnedMeshRenderer>();
    EXPECT_TRUE(shape != nullptr && renderer != nullptr) << model.Path() << " has no " << part;
    const Material* material = shape != nullptr && renderer != nullptr
                                   ? renderer->MaterialAt(static_cast<std::size_t>(shape->material))
                                   : nullptr;
    EXPECT_NE(material, nullptr) << model.Path() << "/" << part << " draws no material";
    return material != nullptr ? material->color : Engine::Color{};
}

using Creature = Core::Scripts::Entities::MonoEntity;

// The switch has no default, so a compiler with that warning on points here when a type is added.
// A value outside the enum gives null, which the caller asserts against; SoldierOf works the same
// way.
const Creature* ZombieOf(const GameInstaller& installer, EZombieType type) {
    switch (type) {
    case EZombieType::Melee: return installer.meleeZombie.Get();
    case EZombieType::Range: return installer.rangeZombie.Get();
    case EZombieType::Mutant: return installer.mutantZombie.Get();
    }
    return nullptr;
}

const Creature* SoldierOf(const GameInstaller& installer, ESoldierType type) {
    switch (type) {
    case ESoldierType::Melee: return installer.meleeSoldier.Get();
    case ESoldierType::Range: return installer.rangeSoldier.Get();
    }
    return nullptr;
}

Look LookOf(const Creature& creature, int level) {
    // The models are the creature's children in order of level, so level 1 is child 0. `level`
    // must be at least 1, as 0 would wrap round to a huge index.
    const Engine::SceneObject& model = creature.Object().GetChild(static_cast<std::size_t>(level - 1));
    return {model.Path() + " (" + std::string(creature.TypeName()) + " level " + std::to_string(level) + ")",
            PartColour(model, "Head"), PartColour(model, "Body")};
}

// ΔE2000 of 20 is far past "a different colour" (about 10) and what categorical palettes keep between
// classes; the shading (one light, an ambient share) scales both sides alike, so it holds on screen.
constexpr double AcrossSides = 20.0;
// Levels of one kind stand side by side; 10 is a clearly different shade, and models grow with level too.
constexpr double BetweenLevels = 10.0;

TEST_P(CampaignReadability, ZombiesAndSoldiersDifferInColourAtEveryLevelTheCampaignShows) {
    // Nothing has to be spawned here: the looks are read from the patterns in the installer, with
    // the levels taken from the scene's own buttons and spawn managers.
    StartAtLevel(0);
    ReachMenu();
    const GameInstaller& installer = Installer();
    // Every model the data can show: zombies up to their upgrade buttons' maximum, soldiers at the
    // levels the battlefields spawn them.
    std::map<std::string, std::vector<Look>> zombies;
    for (const MonoProgressButton* button : Scene().FindComponents<MonoProgressButton>(true)) {
        const Creature* zombie = ZombieOf(installer, button->zombieType);
        ASSERT_NE(zombie, nullptr);
        // The maximum is included: a button with maxLevel 3 adds the looks of levels 1, 2 and 3.
        for (int level = 1; level <= button->maxLevel; ++level) {
            zombies[EnumText(button->zombieType)].push_back(LookOf(*zombie, level));
        }
    }
    std::map<std::string, std::map<int, Look>> soldiers;
    for (const SoldierSpawnManager* manager : Scene().FindComponents<SoldierSpawnManager>(true)) {
        for (const Engine::Handle<SoldierSpawner>& spawner : manager->soldierSpawner) {
            const ESoldierType type = spawner->soldierType;
            const Creature* soldier = SoldierOf(installer, type);
            ASSERT_NE(soldier, nullptr);
            // The map keeps the first look for each level, so several spawners of one type on the
            // same level count once.
            soldiers[EnumText(type)].emplace(manager->soldierLevel, LookOf(*soldier, manager->soldierLevel));
        }
    }
    // Guards the loops below, which would pass without comparing anything if a kind were missing.
    // The numbers match the types ZombieOf and SoldierOf know.
    ASSERT_EQ(zombies.size(), 3u);
    ASSERT_EQ(soldiers.size(), 2u);

    // The smallest distances found are written to the test report, so the remaining margin can be
    // read even when the test passes.
    double closestHeads = 1e9;
    double closestBodies = 1e9;
    for (const auto& [zombieKind, zombieLooks] : zombies) {
        for (const Look& zombie : zombieLooks) {
            for (const auto& [soldierKind, soldierLooks] : soldiers) {
                for (const auto& [level, soldier] : soldierLooks) {
                    // Heads are compared with heads and bodies with bodies, so each part has to
                    // tell the sides apart without help from the other.
                    const double heads = ColourMeasures::DeltaE2000(zombie.head, soldier.head);
                    const double bodies = ColourMeasures::DeltaE2000(zombie.body, soldier.body);
                    closestHeads = std::min(closestHeads, heads);
                    closestBodies = std::min(closestBodies, bodies);
                    EXPECT_GE(heads, AcrossSides) << zombie.name << " and " << soldier.name << ": heads alike";
                    EXPECT_GE(bodies, AcrossSides) << zombie.name << " and " << soldier.name << ": bodies alike";
                }
            }
        }
    }
    RecordProperty("closestHeadsAcrossSides", std::to_string(closestHeads));
    RecordProperty("closestBodiesAcrossSides", std::to_string(closestBodies));

    // Compares each pair once: three looks give (0, 1), (0, 2) and (1, 2). Only the bodies have to
    // differ between levels.
    const auto distinctLevels = [](const std::vector<Look>& looks) {
        for (std::size_t i = 0; i < looks.size(); ++i) {
            for (std::size_t j = i + 1; j < looks.size(); ++j) {
                EXPECT_GE(ColourMeasures::DeltaE2000(looks[i].body, looks[j].body), BetweenLevels)
                    << looks[i].name << " and " << looks[j].name << " look alike";
            }
        }
    };
    for (const auto& [kind, looks] : zombies) {
        EXPECT_GE(looks.size(), 3u) << kind << " zombies are upgraded to three looks";
        distinctLevels(looks);
    }
    for (const auto& [kind, byLevel] : soldiers) {
        // Copies the looks out of the map in order of level. A soldier kind with a single level
        // leaves no pair to compare.
        std::vector<Look> looks;
        for (const auto& [level, look] : byLevel) {
            looks.push_back(look);
        }
        distinctLevels(looks);
    }
}

// ---- The first menu -------------------------------------------------------------------------

TEST_P(CampaignReadability, TheTutorialWaitsForPlayAndItsHintsLeaveTheSoldiersInSight) {
    // An empty save is that of a new player, the one who gets the tutorial.
    Start(json::object());
    ReachMenu();
    // Stays on the menu for a while first, so a hint that opened late would still be caught below.
    Must({{"do", "wait"}, {"seconds", 1.5}});
    // The search takes in inactive objects, so a tutorial that is there but switched off fails at
    // the next check with its own message.
    const Engine::SceneObject* tutorial = Scene().FindObject("Tutorial", true);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->ActiveSelf()) << "a new player gets the tutorial on the first level";
    json state = State();
    ASSERT_EQ(state["ui"]["MainMenu"]["active"], true);
    EXPECT_EQ(state["tutorialStep"], 0);
    for (const char* part : {"Step1/Hint", "Step1/Hand", "Step2/Hand", "Step3/Hand"}) {
        const Engine::SceneObject* object = tutorial->FindByPath(part);
        ASSERT_NE(object, nullptr) << part;
        // The tutorial object itself is active here, so the parts have to be hidden further down;
        // that is why the whole hierarchy is asked.
        EXPECT_FALSE(object->ActiveInHierarchy()) << part << " is drawn over the main menu";
    }

    Must({{"do", "click"}, {"object", "PlayButton"}});
    // Half a second lets the tutorial finish popping in, so its scale below is exactly 1.
    Must({{"do", "wait"}, {"seconds", 0.5}});
    state = State();
    EXPECT_EQ(state["ui"]["MainMenu"]["active"], false);
    EXPECT_EQ(state["tutorialStep"], 1);
    EXPECT_TRUE(tutorial->FindByPath("Step1/Hint")->ActiveInHierarchy());
    EXPECT_TRUE(tutorial->FindByPath("Step1/Hand")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(tutorial->GetTransform().LocalScale().x, 1.0f) << "the tutorial popped in";

    // Each step's hint leaves the soldiers and its own hand in sight, as the tutorial is played.
    for (int step = 0; step < 50 && State()["drawingEnabled"] != true; ++step) {
        // Polls for at most 50 * 0.1 = 5 s until the game accepts drawing, because the drag below
        // counts only from then on.
        Must({{"do", "wait"}, {"seconds", 0.1}});
    }
    // The asserts inside leave only the lambda, so the rest of the test goes on after a step that
    // fails.
    const auto checkStep = [&](const char* name) {
        SCOPED_TRACE(name);
        const Engine::SceneObject* hint = tutorial->FindByPath(std::string(name) + "/Hint");
        const Engine::SceneObject* hand = tutorial->FindByPath(std::string(name) + "/Hand");
        ASSERT_TRUE(hint != nullptr && hand != nullptr);
        ASSERT_TRUE(hint->ActiveInHierarchy());
        const ScreenBox box = UiBox(*hint);
        EXPECT_EQ(HeadsUnder(box), "") << "the hint " << Describe(box) << " covers soldiers' heads";
        // The hand moves while the hint's box was measured once above. Eight samples 0.15 s apart
        // follow the hand for 1.2 s, so a crossing in mid-move is found as well.
        for (int sample = 0; sample < 8; ++sample) {
            EXPECT_FALSE(box.Overlaps(UiBox(*hand))) << "the hand covers its hint";
            Must({{"do", "wait"}, {"seconds", 0.15}});
        }
    };
    checkStep("Step1");
    // A level stroke of 54 reference points. Drawing it is what completes the first step, as the
    // next line confirms.
    Must({{"do", "drag"}, {"points", {{199, 461}, {253, 461}}}, {"seconds", 0.4}});
    ASSERT_EQ(State()["tutorialStep"], 2);
    Must({{"do", "wait"}, {"seconds", 0.7}}); // the hand's move to the range button
    checkStep("Step2");
    // Choosing the range button completes the second step.
    Must({{"do", "click"}, {"object", "RangeButton"}});
    ASSERT_EQ(State()["tutorialStep"], 3);
    checkStep("Step3");
}

// ---- The energy label over the battlefield --------------------------------------------------

TEST_P(CampaignReadability, TheEnergyBarAndLabelLeaveEverySoldiersHeadInSight) {
    StartAtLevel(0);
    ReachBattle();
    const int levels = State()["levels"].get<int>();
    ASSERT_GE(levels, 2);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        if (level > 0) {
            // Writes the level into the save and restarts, so each battlefield is reached without
            // winning the ones before it. The check on levelIndex below proves that the jump
            // worked.
            session->Saves().SetInt("Level", level);
            Must({{"do", "click"}, {"object", "RestartButton"}});
            ReachBattle();
        }
        ASSERT_EQ(State()["levelIndex"], level);
        const std::vector<const Engine::MeshShape*> heads = SoldierHeads();
        // Without heads the loops below would compare nothing and pass.
        ASSERT_FALSE(heads.empty());
        // The label and the bar are checked apart, so a failure names the one that is in the way.
        for (const char* name : {"EnergyText", "EnergyBar"}) {
            const ScreenBox ui = UiBox(name);
            for (const Engine::MeshShape* head : heads) {
                const ScreenBox seen = Projected(BoxOf(*head));
                EXPECT_FALSE(ui.Overlaps(seen)) << name << " " << Describe(ui) << " covers the head of "
                                                << head->Object().Path() << " " << Describe(seen);
            }
        }
    }
}

// ---- The +2 of a fallen soldier -------------------------------------------------------------

// The colours of the battlefield's ground under a flying text: every opaque ground and lane, alone
// and under each translucent layer of the draw area, and under all of them at once.
std::vector<Engine::Color> GroundColours(const GameInstaller& installer) {
    std::vector<Engine::Color> grounds;
    for (const auto& pair : installer.sceneControllerDto.LevelObjectsAndOffset) {
        const Engine::SceneObject& level = *pair.Key();
        // Gathered in the order of the hierarchy, which is also the order they are laid over each
        // other further down.
        std::vector<Engine::Color> overlays;
        if (const Engine::SceneObject* drawArea = level.FindChild("DrawArea")) {
            for (const Engine::MeshShape* shape : drawArea->GetComponentsInChildren<Engine::MeshShape>(true)) {
                overlays.push_back(shape->color);
            }
        }
        for (const char* part : {"Ground", "Lanes"}) {
            // Both parts are required on each level; a missing one is reported and skipped so that
            // the others still count.
            const Engine::SceneObject* object = level.FindChild(part);
            EXPECT_NE(object, nullptr) << level.Path() << " has no " << part;
            if (object == nullptr) {
                continue;
            }
            for (const Engine::MeshShape* shape : object->GetComponentsInChildren<Engine::MeshShape>(true)) {
                // Collects the layers one upon another, while `grounds` also gets each layer alone
                // on the bare colour. With two overlays a shape gives four colours: bare, under
                // the first, under the second and under both.
                Engine::Color all = shape->color;
                grounds.push_back(shape->color);
                for (const Engine::Color overlay : overlays) {
                    grounds.push_back(ColourMeasures::Over(overlay, shape->color));
                    all = ColourMeasures::Over(overlay, all);
                }
                grounds.push_back(all);
            }
        }
    }
    return grounds;
}

// The text is 44 canvas units, 22 pixels on the small phone: below the guidelines' large text, so
// it gets their normal-text ratio. The light only darkens the ground, so its own colours are the
// brightest it can be under a light text on a dark plate.
constexpr double TextContrast = 4.5;

TEST_P(CampaignReadability, ThePlusTwoAndTheTutorialHintsReadOnEveryGround) {
    StartAtLevel(0);
    ReachBattle();
    // The pattern that the flying texts are made from; its colours are those before any fading.
    const MonoEnergyText* pattern = Installer().monoEnergyText.Get();
    ASSERT_NE(pattern, nullptr);
    ASSERT_TRUE(pattern->label && pattern->backing) << "the flying text has a plate behind it";
    // The ground shows through the plate as far as its alpha allows, so the contrast depends on
    // what lies beneath.
    const Engine::Color text = pattern->label->GetColor();
    const Engine::Color plate = pattern->backing->GetColor();
    const std::vector<Engine::Color> grounds = GroundColours(Installer());
    ASSERT_FALSE(grounds.empty());
    // The worst ground decides: the text has to be readable on each of them, not on average.
    double lowest = 1e9;
    for (const Engine::Color ground : grounds) {
        lowest = std::min(lowest, ColourMeasures::ContrastRatio(text, ColourMeasures::Over(plate, ground)));
    }
    RecordProperty("lowestPlusTwoContrast", std::to_string(lowest));
    EXPECT_GE(lowest, TextContrast);

    // The tutorial's hints stand over the same ground, on plates of their own.
    const Engine::SceneObject* tutorial = Scene().FindObject("Tutorial", true);
    ASSERT_NE(tutorial, nullptr);
    for (const char* step : {"Step1/Hint", "Step2/Hint", "Step3/Hint"}) {
        const Engine::SceneObject* hint = tutorial->FindByPath(step);
        ASSERT_NE(hint, nullptr) << step;
        // The hint's own object has to carry both the words and the plate.
        const auto* words = hint->GetComponent<Engine::Label>();
        const auto* backing = hint->GetComponent<Engine::Image>();
        ASSERT_TRUE(words != nullptr && backing != nullptr) << step << " needs a label on a plate";
        double least = 1e9;
        for (const Engine::Color ground : grounds) {
            least = std::min(least, ColourMeasures::ContrastRatio(words->GetColor(),
                                                                  ColourMeasures::Over(backing->GetColor(), ground)));
        }
        EXPECT_GE(least, TextContrast) << step;
        // The fifth character is the step's digit, so "Step1/Hint" is reported as
        // lowestHintContrast1.
        RecordProperty(std::string("lowestHintContrast") + step[4], std::to_string(least));
    }

    // A soldier falls in play: its text shows with the plate drawn, both at their full colours.
    const json soldier = State()["soldiers"][0];
    const float x = soldier["position"][0].get<float>();
    const float z = soldier["position"][2].get<float>();
    json points = json::array();
    for (int i = 0; i < 10; ++i) {
        // Ten points on the ground, 0.6 apart, from x - 2.7 to x + 2.7 and 3 units lower in z than
        // the first soldier. They are projected because a drag takes reference points, which also
        // makes the stroke fit both screen sizes.
        const Engine::Vector2 at = controls->Project({x - 2.7f + 0.6f * static_cast<float>(i), 0.0f, z - 3.0f});
        points.push_back({at.x, at.y});
    }
    Must({{"do", "drag"}, {"points", points}, {"seconds", 2.0}});
    const MonoEnergyText* flying = nullptr;
    // Goes frame by frame for at most 60 * 30 = 1800 frames, which is 30 s. Longer steps could
    // find the text only once it had begun to fade, and the alpha checks below need it fresh.
    for (int frame = 0; frame < 60 * 30 && flying == nullptr; ++frame) {
        Must({{"do", "frames"}, {"n", 1}});
        const std::vector<MonoEnergyText*> shown = Scene().FindComponents<MonoEnergyText>();
        flying = shown.empty() ? nullptr : shown.front();
    }
    ASSERT_NE(flying, nullptr) << "no soldier fell in 30 s";
    EXPECT_EQ(flying->label->text, "+2");
    ASSERT_TRUE(flying->backing);
    EXPECT_TRUE(flying->backing->Object().ActiveInHierarchy());
    // Measured against the plate's own alpha, since a translucent plate never reaches 1. The tenth
    // left over allows for the first moment of a fade.
    EXPECT_GT(flying->backing->Alpha(), plate.a * 0.9f);
    EXPECT_GT(flying->label->Alpha(), 0.9f);
}

// ---- The spawn effect -----------------------------------------------------------------------

TEST_P(CampaignReadability, TheSpawnEffectStaysBelowTheSoldiersHeads) {
    // The first battlefield has the smallest soldiers, the last the most.
    std::vector<int> levels{0};
    // The list grows during the first pass, so the loop goes by index; push_back may move the
    // elements and leave iterators behind. With 10 levels it becomes {0, 9} and the loop runs
    // twice.
    for (std::size_t played = 0; played < levels.size(); ++played) {
        // Copied, not referenced, because push_back below may move the list.
        const int level = levels[played];
        SCOPED_TRACE("level index " + std::to_string(level));
        StartAtLevel(level);
        ReachMenu();
        if (played == 0) {
            // How many levels there are is known only once a session runs, so the last index is
            // added from inside the first pass.
            levels.push_back(State()["levels"].get<int>() - 1);
        }
        Must({{"do", "click"}, {"object", "PlayButton"}});
        // Counts sightings and not effects: one shape seen at three steps adds 3. It is there to
        // prove that the margin below was measured at all.
        int effectsSeen = 0;
        float worstMargin = 1e9f; // head bottom over effect top, the least seen
        std::string worstShape;
        // Soldiers arrive over the first seconds and each effect lasts 5 s.
        for (int step = 0; step < 40; ++step) {
            // Forty steps of 0.2 s watch for 8 s.
            Must({{"do", "wait"}, {"seconds", 0.2}});
            // Starts so high that a step without any grown head gives a huge margin and does not
            // disturb the least one.
            float lowestHead = 1e9f;
            for (const Engine::MeshShape* head : SoldierHeads()) {
                lowestHead = std::min(lowestHead, BoxOf(*head).min.y);
            }
            for (const MonoParticles* holder : Scene().FindComponents<MonoParticles>()) {
                for (const Engine::MeshShape* shape : holder->Object().GetComponentsInChildren<Engine::MeshShape>()) {
                    ++effectsSeen;
                    // The lowest head of all is compared with each effect shape, wherever the two
                    // stand, which is stricter than pairing each effect with its own soldier. A
                    // head that starts at 1.2 over an effect that ends at 0.9 leaves a margin of
                    // 0.3.
                    if (lowestHead - BoxOf(*shape).max.y < worstMargin) {
                        worstMargin = lowestHead - BoxOf(*shape).max.y;
                        // Remembers which shape came closest, so the failure message can name it.
                        worstShape = shape->Object().Path();
                    }
                }
            }
        }
        EXPECT_GT(effectsSeen, 0) << "no spawn effect was seen";
        // Seen from above, a shape wholly below a head cannot hide it.
        EXPECT_GT(worstMargin, 0.0f) << worstShape << " reaches a soldier's head";
        // Takes this session down, so the next pass can start a new one on a folder and save of
        // its own.
        TearDown();
    }
}

// Runs each test above once per size. The two have the same proportions, so a difference between
// them comes from the scaling and not from the layout's shape.
INSTANTIATE_TEST_SUITE_P(Phones, CampaignReadability, ::testing::Values(ScreenSize{360, 640}, ScreenSize{720, 1280}),
                         SizeName);

} // namespace

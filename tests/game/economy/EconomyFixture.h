/*
 * Builds a small shop scene in code and keeps pointers to its widgets, so that tests can drive a
 * real upgrade button and store and read what they show. LoadScene comes first, because Build
 * fills the pointers that the later steps use; StartButton then makes the store, injects the
 * button and runs one frame. The scene and sound services are fakes whose fields a test can set or
 * read. Money, levels and progress go through the fixture's save store, which lasts from one
 * LoadScene to the next.
 */
#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoUpgradeMenu.h"
#include "game/economy/ShopDto.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/level/ISceneService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Reports a level the test chooses through levelToUi, out of a fixed five. A transition does
// nothing here, so the level changes just when a test writes the field.
class FakeSceneService final : public ISceneService {
public:
    Engine::Event& OnLevelChanged() override { return _onLevelChanged; }
    int LevelToUi() const override { return levelToUi; }
    int LevelsLenght() const override { return 5; }
    void PerformSceneTransition() override {}

    int levelToUi = 1;

private:
    Engine::Event _onLevelChanged;
};

// Counts selection sounds, which lets a test tell an accepted purchase from a refused one; the
// other effects are ignored.
class FakeSoundService final : public ISoundService {
public:
    void PlaySpawnEffect() override {}
    void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>&) override {}
    void PlaySelectionEffect() override { ++selections; }

    int selections = 0;
};

// A menu that re-checks its buttons as the main menu does, counting how often it was asked.
class CountingMenu final : public MonoUpgradeMenu {
    ENGINE_COMPONENT(CountingMenu)
public:
    // Counts the call before passing it on, so a test sees how often a purchase asked for a
    // re-check, while the buttons still update as they would in play.
    void ValidateButtons() override {
        ++validations;
        for (const Engine::Handle<MonoProgressButton>& button : buttons) {
            button->ValidateMoney();
        }
    }
    std::vector<Engine::Handle<MonoProgressButton>> buttons;
    int validations = 0;
};

// A scene with the coin label of the shop and a melee upgrade button with three progress points,
// icon sprites "icon1".."icon5", a level group and a maximum marker (hidden at start).
class EconomyFixture : public testing::Test {
protected:
    // The highest maxLevel the scene's sprites can serve: a button set to 6 has five sprites and
    // is refused by Construct.
    static constexpr int MaxSprites = 5;

    // maxLevel is captured by value because the scene may run its builder again after this call
    // has returned. A second load in one test takes another name.
    void LoadScene(int maxLevel = 5, const std::string& name = "Economy") {
        scene = &fixture.Load([this, maxLevel](Engine::Scene& s) { Build(s, maxLevel); }, name);
    }

    // Needs a loaded scene, since coinText is null until Build has set it. With the defaults the
    // prices run 100, 150, 225, 337: the start price times 1.5 for each step bought, cut to a
    // whole number.
    ShopDto Shop(int startMoney = 1000, int startPrice = 100, float multiplier = 1.5f) const {
        ShopDto dto;
        dto.StartMoney = startMoney;
        dto.StartPrice = startPrice;
        dto.Multiplier = multiplier;
        dto.CoinText = coinText;
        return dto;
    }

    // Assigning a new store destroys the one before it, so a button injected earlier has to be
    // constructed again with the new one.
    void MakeStore(int startMoney = 1000, int startPrice = 100, float multiplier = 1.5f) {
        store = std::make_unique<StoreController>(Shop(startMoney, startPrice, multiplier), sceneService, Saves(),
                                                  fixture.platform.Analytics());
    }

    // The store, the injection and the button's first frame, as the scene does them.
    void StartButton(int startMoney = 1000) {
        MakeStore(startMoney);
        progressButton->Construct(*store, sound, Saves());
        progressButton->SetMenuController(menu);
        fixture.Frames(1);
    }

    Engine::SaveStore& Saves() { return fixture.platform.Saves(); }
    // Reads the save store and not the button, so a test that uses it proves the value was really
    // written.
    int SavedUpgrade(EZombieType type) { return LoadSaved(Saves(), SaveKeys::Upgrades()).at(type); }
    int SavedProgress(EZombieType type) { return LoadSaved(Saves(), SaveKeys::Progress(type)); }
    // Counts the bought points and also fails the test if a point has some colour other than the
    // button's two.
    int GreenPoints() const {
        int green = 0;
        for (const Engine::Image* point : points) {
            EXPECT_TRUE(point->color == MonoProgressButton::BoughtPointColor ||
                        point->color == MonoProgressButton::OpenPointColor);
            green += point->color == MonoProgressButton::BoughtPointColor ? 1 : 0;
        }
        return green;
    }

    SceneFixture fixture;
    // The scene owns these objects. The pointers are null before the first LoadScene and are set
    // anew by each build.
    Engine::Scene* scene = nullptr;
    Engine::Label* coinText = nullptr;
    MonoProgressButton* progressButton = nullptr;
    Engine::Image* icon = nullptr;
    std::vector<Engine::Image*> points;
    Engine::Label* levelText = nullptr;
    Engine::Label* currentLevel = nullptr;
    Engine::Label* nextLevel = nullptr;
    Engine::Label* price = nullptr;
    Engine::SceneObject* levelGroup = nullptr;
    Engine::SceneObject* maxMarker = nullptr;
    Engine::Button* buy = nullptr;
    CountingMenu* menu = nullptr;
    FakeSceneService sceneService;
    FakeSoundService sound;
    // Declared last and so destroyed first, while the services and the save store it was built
    // with still exist.
    std::unique_ptr<StoreController> store;

private:
    template <class T>
    T& Widget(Engine::Scene& s, const std::string& name, Engine::SceneObject& parent) {
        Engine::SceneObject& object = s.CreateObject(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }

    void Build(Engine::Scene& s, int maxLevel) {
        Engine::SceneObject& overlay = s.CreateObject("Menu");
        overlay.AddComponent<Engine::Canvas>();
        menu = &overlay.AddComponent<CountingMenu>();
        coinText = &Widget<Engine::Label>(s, "Coins", overlay);

        Engine::SceneObject& root = s.CreateObject("MeleeUpgrade", &overlay);
        root.AddComponent<Engine::RectTransform>();
        buy = &root.AddComponent<Engine::Button>();
        icon = &Widget<Engine::Image>(s, "Icon", root);
        levelGroup = &s.CreateObject("LevelProgress", &root);
        levelText = &Widget<Engine::Label>(s, "Level", *levelGroup);
        currentLevel = &Widget<Engine::Label>(s, "Current", *levelGroup);
        nextLevel = &Widget<Engine::Label>(s, "Next", *levelGroup);
        // Without this a second load would keep three pointers into the earlier scene and hand the
        // button six points instead of three.
        points.clear();
        for (int i = 0; i < 3; ++i) {
            points.push_back(&Widget<Engine::Image>(s, "Point" + std::to_string(i), *levelGroup));
            // A starting colour set here by hand, so the colours GreenPoints accepts later have to
            // come from the button.
            points.back()->color = Engine::Color::White();
        }
        price = &Widget<Engine::Label>(s, "Price", root);
        maxMarker = &s.CreateObject("Max", &root);
        maxMarker->SetActive(false);

        progressButton = &root.AddComponent<MonoProgressButton>();
        progressButton->maxLevel = maxLevel;
        progressButton->icon = icon;
        // Sprite names count from 1 like the levels, so the sprite at index 0 is "icon1" and
        // belongs to level 1.
        for (int i = 1; i <= MaxSprites; ++i) {
            progressButton->iconSprites.push_back("icon" + std::to_string(i));
        }
        for (Engine::Image* point : points) {
            progressButton->progress.emplace_back(point);
        }
        progressButton->zombieType = EZombieType::Melee;
        progressButton->currentLevelText = levelText;
        progressButton->currentLevelProgress = currentLevel;
        progressButton->nextLevelProgress = nextLevel;
        progressButton->priceText = price;
        progressButton->levelProgress = levelGroup;
        progressButton->maxText = maxMarker;
        progressButton->button = buy;
        // Puts the button in the menu's list, which ValidateButtons walks; the button learns of
        // the menu separately, through SetMenuController.
        menu->buttons.emplace_back(progressButton);
    }
};

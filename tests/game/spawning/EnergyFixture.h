/*
 * Builds the scene, the energy service and the view that the energy tests share. LoadScene creates
 * the objects and the pool and leaves pointers to them in the fixture's fields; Dto packs the
 * slider and label into a service's record, and MakeServices builds the service and then the view
 * on top. LoadScene therefore has to run first. Loading again replaces the scene pointers and the
 * pool, but energy and view stay those made earlier until MakeServices runs again.
 */
#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/camera/Camera.h"
#include "engine/scene/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/spawning/EnergyDto.h"
#include "game/spawning/EnergyService.h"
#include "game/spawning/EnergyTextTemplate.h"
#include "game/spawning/EnergyView.h"
#include "game/spawning/MonoEnergyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A scene with a main camera 10 units behind the origin, an overlay canvas holding the energy bar
// (range 0 to 10) and its label, and an energy text template with an orange label.
class EnergyFixture : public testing::Test {
protected:
    static constexpr Engine::Color LabelColor{1.0f, 0.6f, 0.0f, 1.0f};

    void LoadScene(bool withCamera = true, const std::string& sceneName = "Energy") {
        scene = &fixture.Load(
            [this, withCamera](Engine::Scene& s) {
                if (withCamera) {
                    Engine::SceneObject& eye = s.CreateObject("Main Camera");
                    eye.SetTag(std::string(Engine::Camera::MainCameraTag));
                    eye.AddComponent<Engine::Camera>();
                    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
                }
                Engine::SceneObject& overlay = s.CreateObject("Overlay");
                canvas = &overlay.AddComponent<Engine::Canvas>();
                Engine::SceneObject& bar = s.CreateObject("Bar", &overlay);
                bar.AddComponent<Engine::RectTransform>();
                slider = &bar.AddComponent<Engine::Slider>();
                slider->maxValue = 10.0f;
                Engine::SceneObject& text = s.CreateObject("EnergyLabel", &overlay);
                text.AddComponent<Engine::RectTransform>();
                label = &text.AddComponent<Engine::Label>();
                textTemplate = &s.AdoptTemplate(MakeTextTemplate());
            },
            sceneName);
        // Comes after Load because it dereferences textTemplate, which the callback sets. One text
        // is made up front, so a second one in flight at the same time makes the pool grow to 2.
        pool = std::make_unique<Engine::ObjectPool<MonoEnergyText>>(*scene, *textTemplate, 1, "Energy Text Pool");
    }

    // Reads slider and label, so it needs a loaded scene. The maximum goes in unchecked, which
    // lets a test pass -1 and see the service refuse it.
    EnergyDto Dto(int maxEnergy = 10) const {
        EnergyDto dto;
        dto.MaxEnergy = maxEnergy;
        dto.Slider = slider;
        dto.EnergyLabel = label;
        return dto;
    }

    // The service and the view as the composition root makes them.
    void MakeServices(int maxEnergy = 10) {
        energy = std::make_unique<EnergyService>(Dto(maxEnergy));
        view = std::make_unique<EnergyView>(*pool, *energy, *canvas);
    }

    // Dereferences the result directly, so the scene must have been loaded with its camera.
    Engine::Camera& MainCamera() const { return *Engine::Camera::Main(*scene); }
    static Engine::RectTransform& RectOf(const MonoEnergyText& text) {
        return *text.Object().GetComponent<Engine::RectTransform>();
    }

    SceneFixture fixture;
    Engine::Scene* scene = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Label* label = nullptr;
    const Engine::SceneObject* textTemplate = nullptr;
    // Members are destroyed from the last to the first, so the view goes before the service and
    // the pool it was built on.
    std::unique_ptr<Engine::ObjectPool<MonoEnergyText>> pool;
    std::unique_ptr<EnergyService> energy;
    std::unique_ptr<EnergyView> view;

private:
    static std::unique_ptr<Engine::SceneObject> MakeTextTemplate() {
        auto root = MakeEnergyTextTemplate();
        // Orange differs from the icon's white, so a test can tell that a landed text got its own
        // label colour back.
        root->GetComponent<MonoEnergyText>()->label->color = LabelColor;
        return root;
    }
};

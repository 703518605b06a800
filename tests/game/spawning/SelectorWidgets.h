/*
 * Builds the type selector's widgets in a test scene and returns the ZombieSelectorDto that a
 * ZombieSelector is made from. BuildSelectorWidgets runs BuildTypeButton once per zombie type;
 * each run hangs an icon and a cost label under a new root object and hands back references to
 * their components, so the record describes objects that live in the scene.
 */
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/EntityStats.h"
#include "game/spawning/ZombieSelectorDto.h"

#include <memory>
#include <string>

// The game screen's three type buttons under `parent`: melee costs 2, range 3, mutant 4, and each
// has three icon sprites named "<type><level>" ("range2" is the range icon of level 2).
inline TypeButton BuildTypeButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& type,
                                  int cost) {
    Engine::SceneObject& root = scene.CreateObject(type + "Button", &parent);
    root.AddComponent<Engine::RectTransform>();
    TypeButton button;
    button.Image = &root.AddComponent<Engine::Image>();
    button.Button = &root.AddComponent<Engine::Button>();
    Engine::SceneObject& icon = scene.CreateObject(type + "Icon", &root);
    icon.AddComponent<Engine::RectTransform>();
    button.Icon = &icon.AddComponent<Engine::Image>();
    Engine::SceneObject& label = scene.CreateObject(type + "Cost", &root);
    label.AddComponent<Engine::RectTransform>();
    // The label gets no text here; the selector writes the cost into it from the stats below.
    button.CostText = &label.AddComponent<Engine::Label>();
    // Level n uses entry n - 1, so level 2 reads index 1 and level 4 has no sprite.
    button.IconSprites = {type + "1", type + "2", type + "3"};
    auto stats = std::make_shared<EntityStats>();
    stats->Cost = cost;
    button.EntityStats = stats;
    return button;
}

inline ZombieSelectorDto BuildSelectorWidgets(Engine::Scene& scene, Engine::SceneObject& parent) {
    ZombieSelectorDto dto;
    dto.MeleeButton = BuildTypeButton(scene, parent, "melee", 2);
    dto.RangeButton = BuildTypeButton(scene, parent, "range", 3);
    dto.MutantButton = BuildTypeButton(scene, parent, "mutant", 4);
    return dto;
}

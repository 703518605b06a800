#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/spawning/MonoEnergyText.h"

#include <memory>

// The flying "+2" text as a designer would make it: an icon and a label under a UI object.
inline std::unique_ptr<Engine::SceneObject> MakeEnergyTextTemplate() {
    auto root = std::make_unique<Engine::SceneObject>("EnergyText");
    root->AddComponent<Engine::RectTransform>();
    auto& text = root->AddComponent<MonoEnergyText>();
    Engine::SceneObject& icon = root->CreateChild("Icon");
    icon.AddComponent<Engine::RectTransform>();
    text.icon = &icon.AddComponent<Engine::Image>();
    Engine::SceneObject& caption = root->CreateChild("Label");
    caption.AddComponent<Engine::RectTransform>();
    text.label = &caption.AddComponent<Engine::Label>();
    return root;
}

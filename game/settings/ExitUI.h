#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ClickReceiver.h"
#include "game/spawning/PlayerInput.h"

#include <memory>

namespace Extension {

// The exit dialog opened by Back. Whether the main menu is on screen decides whether closing
// the dialog lets time run again.
// The dialog owns its input wrapper: both it and the Back subscription go with the dialog, so
// after a scene reload a Back press reaches only the live dialog.
class ExitUI : public Engine::Component, public Engine::ClickReceiver {
    ENGINE_COMPONENT(ExitUI)
public:
    ExitUI() = default;
    // A copy has its own input, made when the copy is created.
    ExitUI(const ExitUI& other) : Component(other), _main(other._main), _isMenu(other._isMenu) {}

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("_main", _main); }
    // Throws std::invalid_argument naming the object when the dialog object `_main` is not set.
    void Validate() const;

    bool IsMenu() const { return _isMenu; }
    void SetIsMenu(bool value) { _isMenu = value; }

    Engine::SceneObject* Main() const { return _main.Get(); }
    // The dialog is on screen: the game stays frozen until it is continued.
    bool IsShown() const { return _main && _main->ActiveSelf(); }
    void SetMain(Engine::SceneObject* main) { _main = main; }

    // Makes and enables the dialog's own input, hides the dialog and listens for Back.
    void OnCreated() override;
    void OnDestroyed() override;

    // Hides the dialog; time runs again unless the main menu is on screen.
    void Continue();
    // Asks the application to quit.
    void Exit();

    void BindClickActions(Engine::ClickActionTable& table) override {
        table.Bind("Continue", *this, &ExitUI::Continue);
        table.Bind("Exit", *this, &ExitUI::Exit);
    }

private:
    void ButtonBack();

    Engine::Handle<Engine::SceneObject> _main;
    std::unique_ptr<PlayerInput> _input;
    bool _isMenu = false;
};

} // namespace Extension

/*
 * On the first frame, reports one analytics event and then starts loading the game scene in the
 * background.
 */
#include "game/level/MonoSplashScreen.h"

#include "engine/scene/Application.h"
#include "game/level/SceneController.h"

void MonoSplashScreen::OnFirstFrame() {
    Engine::Application& app = App();
    app.Services().analytics.Report(MainMenuLoadedEvent);
    app.Scenes().LoadInBackground(SceneController::GameScenePath);
}

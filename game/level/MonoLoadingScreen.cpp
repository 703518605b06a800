/*
 * Starts loading the "Merge" scene in the background on the first frame.
 */
#include "game/level/MonoLoadingScreen.h"

#include "engine/scene/Application.h"

void MonoLoadingScreen::OnFirstFrame() { App().Scenes().LoadInBackground(MergeScene); }

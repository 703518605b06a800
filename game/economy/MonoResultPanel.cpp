#include "game/economy/MonoResultPanel.h"

#include "engine/scene/SceneObject.h"

void MonoResultPanel::SetResult(bool isWinPanel, int earnedMoney) {
    if (Object().ActiveSelf()) {
        return;
    }
    _shown.push_back({isWinPanel, earnedMoney});
    Object().SetActive(true);
}

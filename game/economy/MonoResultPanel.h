#pragma once

#include "engine/scene/Component.h"

#include <vector>

// The end-of-level panel. For now it only takes the level's result: the first call of a level
// stands, and a call made while the panel shows is ignored. Its object is inactive when the
// scene starts; showing a result activates it.
class MonoResultPanel : public Engine::Component {
    ENGINE_COMPONENT(MonoResultPanel)
public:
    struct Result {
        bool isWinPanel = false;
        int earnedMoney = 0;
    };

    void SetResult(bool isWinPanel, int earnedMoney);

    // Every result shown in this scene, oldest first.
    const std::vector<Result>& Shown() const { return _shown; }

private:
    std::vector<Result> _shown;
};

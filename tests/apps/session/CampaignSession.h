#pragma once

#include "SessionFixture.h"

#include <filesystem>
#include <memory>
#include <utility>

// A session of the real campaign under assets/, from a fresh save.
class CampaignSession : public SessionFixture {
protected:
    void SetUp() override {
        folder = FreshFolder();
        SessionOptions options = Options(folder);
        options.assets = {std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
        session = std::make_unique<GameSession>(std::move(options));
        runner = std::make_unique<CommandRunner>(*session);
    }
};

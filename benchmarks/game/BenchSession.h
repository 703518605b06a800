#pragma once

#include "apps/session/GameSession.h"
#include "engine/platform/RecordingLogSink.h"
#include "game/economy/SaveKeys.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A session of a campaign (the source tree's unless told) in a save folder of its own, removed
// with it; the saved game starts at `level` (from 1) with the tutorial done and every zombie kind
// at `upgrade`.
class BenchSession {
public:
    BenchSession(int level, int upgrade,
                 std::filesystem::path assets = std::filesystem::path(HORDE_SOURCE_DIR) / "assets")
        : _folder(FreshFolder()) {
        SessionOptions options;
        options.assets = {std::move(assets)};
        options.saveDirectory = _folder;
        options.writeAnalytics = false;
        options.logSink = std::make_unique<Engine::RecordingLogSink>();
        session = std::make_unique<GameSession>(std::move(options));
        Save(session->Saves(), SaveKeys::Level(), level - 1);
        Save(session->Saves(), SaveKeys::Tutorial(), true);
        Save(session->Saves(), SaveKeys::Upgrades(),
             UpgradeLevels{
                 {EZombieType::Melee, upgrade}, {EZombieType::Range, upgrade}, {EZombieType::Mutant, upgrade}});
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;
    ~BenchSession() {
        session.reset();
        std::filesystem::remove_all(_folder);
    }

    std::unique_ptr<GameSession> session;

    // A new empty folder under the system's temporary one.
    static std::filesystem::path FreshFolder() {
        std::random_device seed;
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "horde-benchmarks";
        std::filesystem::create_directories(base);
        for (;;) {
            const std::filesystem::path folder = base / std::to_string(seed());
            if (std::filesystem::create_directory(folder)) {
                return folder;
            }
        }
    }

private:
    std::filesystem::path _folder;
};

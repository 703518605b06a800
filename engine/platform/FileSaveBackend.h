#pragma once

#include "engine/platform/ISaveBackend.h"
#include "engine/platform/Log.h"

#include <filesystem>

namespace Engine {

// The desktop save: one JSON file in the player's data folder, replaced atomically on
// every store so that a crash leaves the old or the new save. A damaged file is set
// aside as save.json.damaged-<n> with one warning, and the game starts from defaults;
// a missing file is an empty save. The folder is created on the first store. A save.json that is
// a symbolic link is followed on purpose: stores replace the file it names, and the link stays.
class FileSaveBackend final : public ISaveBackend {
public:
    static constexpr const char* FileName = "save.json";

    explicit FileSaveBackend(Log& log); // in DataDirectory::Default()
    FileSaveBackend(std::filesystem::path directory, Log& log);

    SaveEntries LoadAll() override;
    bool StoreAll(const SaveEntries& entries) override;

    const std::filesystem::path& FilePath() const { return _file; }

private:
    SaveEntries SetAside(const std::string& reason);
    std::filesystem::path FreeDamagedPath() const;

    std::filesystem::path _directory;
    std::filesystem::path _file;
    Log& _log;
};

} // namespace Engine

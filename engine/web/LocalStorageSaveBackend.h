#pragma once

#include "engine/platform/ISaveBackend.h"
#include "engine/platform/Log.h"

#include <string>

namespace Engine {

// The browser save: the same JSON text as the desktop's save file, kept in the page's
// local storage under one key. A missing key is an empty save. A damaged text is set
// aside under "<key>.damaged-<n>" (the first free n) with one warning, and the game
// starts from defaults.
//
// Where local storage is unavailable (absent, refused in private mode) or full, the game
// plays on from memory: stores answer false, and one warning in the backend's whole life
// says so rather than one per store. A save that could not be read is never written
// over, so a passing refusal cannot replace the player's progress with defaults.
//
// On construction it asks the browser to keep the storage (navigator.storage.persist),
// without waiting for the answer.
class LocalStorageSaveBackend final : public ISaveBackend {
public:
    static constexpr const char* DefaultKey = "horde.save";

    // The key must not be empty: std::invalid_argument.
    explicit LocalStorageSaveBackend(Log& log, std::string key = DefaultKey);

    SaveEntries LoadAll() override;
    bool StoreAll(const SaveEntries& entries) override;

    const std::string& Key() const { return _key; }

private:
    SaveEntries SetAside(const std::string& text, const std::string& reason);
    void WarnNotKept(const std::string& problem);

    std::string _key;
    Log& _log;
    bool _warnedNotKept = false;
    bool _loadFailed = false; // the last load failed: what is stored may be progress this run never saw
};

} // namespace Engine

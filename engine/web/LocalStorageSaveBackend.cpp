/*
 * Loads and stores the whole save as one JSON text under a single storage key. Loading sorts the
 * outcome into nothing stored, unreadable storage, damaged text or entries, and damaged text is
 * moved to another key before the game starts empty. The outcome of the last load also decides
 * whether storing is allowed, so load before storing. Storage failures end in a log line and an
 * empty or false result.
 */
#include "engine/web/LocalStorageSaveBackend.h"

#include "engine/platform/SaveFileFormat.h"
#include "engine/web/LocalStorage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

// Far beyond any real pile of damaged saves; only stops a storage that claims every name.
constexpr int MostDamagedCopies = 1000;

// Quoted as JSON so that a key or a browser message cannot break the log line.
std::string Quoted(std::string_view text) {
    // The replace handler turns invalid UTF-8 into replacement characters; the default one would
    // throw while a warning is being built.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DamagedKey(const std::string& key, int number) { return key + ".damaged-" + std::to_string(number); }

} // namespace

LocalStorageSaveBackend::LocalStorageSaveBackend(Log& log, std::string key) : _key(std::move(key)), _log(log) {
    if (_key.empty()) {
        throw std::invalid_argument("LocalStorageSaveBackend: the storage key must not be empty");
    }
    LocalStorage::RequestPersistence();
}

SaveEntries LocalStorageSaveBackend::LoadAll() {
    const LocalStorage::Answer read = LocalStorage::Read(_key);
    // Cleared on each load, so a later load that gets through lets stores work again.
    _loadFailed = false;
    switch (read.status) {
    case LocalStorage::Status::Missing: return {};
    case LocalStorage::Status::Unavailable:
    case LocalStorage::Status::Full:
        _loadFailed = true;
        WarnNotKept("local storage cannot be read (" + Quoted(read.text) + ")");
        return {};
    case LocalStorage::Status::Done: break;
    }
    try {
        return SaveFileFormat::Read(read.text);
    } catch (const SaveSyntaxError& error) {
        return SetAside(read.text, std::string("is not JSON: ") + error.what());
    } catch (const SaveFormatError& error) {
        return SetAside(read.text, std::string("has the wrong shape: ") + error.what());
    }
}

bool LocalStorageSaveBackend::StoreAll(const SaveEntries& entries) {
    if (_loadFailed) {
        return false; // warned when the load failed
    }
    std::string text;
    try {
        // Dumping throws on a string that is not valid UTF-8. Nothing has been written by then, so
        // the stored save stays as it was.
        text = SaveFileFormat::Encode(entries).dump(2) + "\n";
    } catch (const nlohmann::json::exception& error) {
        _log.Error("Save not written to local storage " + Quoted(_key) + ": " + error.what());
        return false;
    }
    const LocalStorage::Answer written = LocalStorage::Write(_key, text);
    switch (written.status) {
    case LocalStorage::Status::Done: return true;
    case LocalStorage::Status::Full: WarnNotKept("local storage is full (" + Quoted(written.text) + ")"); return false;
    case LocalStorage::Status::Missing:
    case LocalStorage::Status::Unavailable:
        WarnNotKept("local storage cannot be written (" + Quoted(written.text) + ")");
        return false;
    }
    return false;
}

SaveEntries LocalStorageSaveBackend::SetAside(const std::string& text, const std::string& reason) {
    std::optional<std::string> aside;
    std::string problem = "no free name up to " + Quoted(DamagedKey(_key, MostDamagedCopies));
    // With ".damaged-1" taken and ".damaged-2" missing, the loop stops at 2, so earlier copies are
    // never overwritten.
    for (int number = 1; number <= MostDamagedCopies; ++number) {
        std::string candidate = DamagedKey(_key, number);
        const LocalStorage::Answer taken = LocalStorage::Read(candidate);
        if (taken.status == LocalStorage::Status::Missing) {
            aside = std::move(candidate);
            break;
        }
        // A name that cannot be read may be in use, so the search ends instead of trying the next
        // one.
        if (taken.status != LocalStorage::Status::Done) {
            problem = Quoted(taken.text);
            break;
        }
    }
    std::string where;
    if (aside) {
        const LocalStorage::Answer copied = LocalStorage::Write(*aside, text);
        // The original is removed only once its copy is written; a failed copy leaves it under its
        // own key.
        if (copied.status == LocalStorage::Status::Done) {
            where = "set aside as " + Quoted(*aside);
            // Left in place, it would be set aside again on every start until the next store.
            const LocalStorage::Answer removed = LocalStorage::Remove(_key);
            if (removed.status != LocalStorage::Status::Done) {
                where += " (the original stays: " + removed.text + ")";
            }
        } else {
            problem = Quoted(copied.text);
            // Emptying the name sends the failed copy to the same message as a search that found
            // no name.
            aside.reset();
        }
    }
    if (!aside) {
        where = "could not be set aside (" + problem + ")";
    }
    _log.Warning("Save in local storage " + Quoted(_key) + " " + reason + "; " + where + "; starting from defaults");
    return {};
}

void LocalStorageSaveBackend::WarnNotKept(const std::string& problem) {
    // Load and store share this flag, so a warning from a failed load also silences later ones
    // from stores.
    if (_warnedNotKept) {
        return;
    }
    _warnedNotKept = true;
    _log.Warning("Save " + Quoted(_key) + ": " + problem + "; the game goes on from memory and progress is not kept");
}

} // namespace Engine

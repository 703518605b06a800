/*
 * Loads and stores the save entries as one JSON file. LoadAll reads the whole file and parses it;
 * a file that cannot be read or parsed goes through SetAside, which renames it, logs a warning and
 * returns no entries. StoreAll encodes everything before touching the disk, creates the folder,
 * resolves links and leaves the replacement to AtomicFile. Its failures are logged and returned as
 * false.
 */
#include "engine/platform/FileSaveBackend.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SaveFileFormat.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

namespace {

// A missing file leaves found false and is no fault; any other problem sets both found and
// failure, which makes LoadAll set the file aside.
struct ReadResult {
    bool found = false;
    std::string contents;
    std::string failure; // empty when the file was read
};

ReadResult ReadWhole(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Checked before the error code, because a missing file may set that too. The status follows
    // links, so a link whose target is gone also counts as missing.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error) {
        return {true, {}, "cannot be inspected: " + error.message()};
    }
    // Settled before opening, since opening a named pipe could block.
    if (status.type() != std::filesystem::file_type::regular) {
        return {true, {}, "is not a regular file"};
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        return {true, {}, "cannot be opened"};
    }
    std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        return {true, {}, "cannot be read"};
    }
    return {true, std::move(contents), {}};
}

// A save.json that is a symbolic link (the player keeps the save elsewhere, say in a synced
// folder) is written through to the file it names rather than replaced by a regular file.
std::filesystem::path FollowLinks(const std::filesystem::path& file) {
    // Also ends the walk when links form a circle.
    constexpr int MostLinks = 40; // as the kernel's own limit on a path's links
    std::filesystem::path path = file;
    for (int link = 0; link < MostLinks; ++link) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        // A relative target starts from the link's own folder, not the working directory:
        // /data/save.json pointing to ../sync/a.json gives /data/../sync/a.json.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

} // namespace

// Throws when DataDirectory finds no home folder.
FileSaveBackend::FileSaveBackend(Log& log) : FileSaveBackend(DataDirectory::Default(), log) {}

// The file path is built from the member, not the moved-from parameter, so _directory must stay
// declared before _file.
FileSaveBackend::FileSaveBackend(std::filesystem::path directory, Log& log)
    : _directory(std::move(directory)), _file(_directory / FileName), _log(log) {}

SaveEntries FileSaveBackend::LoadAll() {
    const ReadResult read = ReadWhole(_file);
    if (!read.found) {
        return {};
    }
    if (!read.failure.empty()) {
        return SetAside(read.failure);
    }
    try {
        return SaveFileFormat::Read(read.contents);
    } catch (const SaveSyntaxError& error) {
        return SetAside(std::string("is not JSON: ") + error.what());
    } catch (const SaveFormatError& error) {
        return SetAside(std::string("has the wrong shape: ") + error.what());
    }
}

bool FileSaveBackend::StoreAll(const SaveEntries& entries) {
    std::string contents;
    try {
        // By default dump throws on text that is not UTF-8; the store then fails with the old save
        // untouched.
        contents = SaveFileFormat::Encode(entries).dump(2) + "\n";
    } catch (const nlohmann::json::exception& error) {
        _log.Error("Save not written to " + _file.string() + ": " + error.what());
        return false;
    }
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(_directory, error);
    if (error) {
        _log.Error("Save not written: cannot create " + _directory.string() + ": " + error.message());
        return false;
    }
    // The links are resolved first because rename would replace the link itself instead of the
    // file it names.
    if (auto failure = AtomicFile::Replace(FollowLinks(_file), contents)) {
        _log.Error("Save not written: " + *failure);
        return false;
    }
    return true;
}

SaveEntries FileSaveBackend::SetAside(const std::string& reason) {
    const std::filesystem::path aside = FreeDamagedPath();
    std::error_code error;
    // A failed rename does not stop the load: the warning gives the reason and the entries are
    // empty either way.
    std::filesystem::rename(_file, aside, error);
    const std::string where =
        error ? "could not be set aside (" + error.message() + ")" : "set aside as " + aside.string();
    _log.Warning("Save file " + _file.string() + " " + reason + "; " + where + "; starting from defaults");
    return {};
}

std::filesystem::path FileSaveBackend::FreeDamagedPath() const {
    // Earlier damaged files are kept: with .damaged-1 and .damaged-2 present, the result ends in
    // .damaged-3.
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = _file;
        candidate += ".damaged-" + std::to_string(number);
        std::error_code error;
        // The link itself is inspected, so even a dangling link counts as taken and the rename
        // will not replace it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

} // namespace Engine

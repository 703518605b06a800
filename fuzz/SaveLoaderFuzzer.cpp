// libFuzzer entry point: each input is the text of a save. Reading it must give entries or one
// SaveFormatError with a bounded message, never a crash or undefined behaviour; entries read must
// survive a write and a read unchanged, and a store must open on them. See fuzz/CMakeLists.txt.

#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/SaveFileFormat.h"
#include "engine/platform/SaveStore.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::SaveEntries entries;
    try {
        entries = Engine::SaveFileFormat::Read(text);
    } catch (const Engine::SaveFormatError& error) {
        if (std::string_view(error.what()).size() > 1000) {
            throw std::logic_error("an unbounded save error message");
        }
        return 0;
    }
    const std::string written = Engine::SaveFileFormat::Encode(entries).dump(2);
    if (Engine::SaveFileFormat::Read(written) != entries) {
        throw std::logic_error("a save changed on its way through a write and a read");
    }
    const Engine::SaveStore store(std::make_unique<Engine::MemorySaveBackend>(entries));
    (void)store.ToJson().dump();
    return 0;
}

#include "engine/platform/UrlOpener.h"

#include "engine/platform/WebAddressCheck.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

bool UrlOpener::Open(std::string_view url) {
    if (auto refusal = WebAddressCheck::Refusal(url)) {
        // Quoted as JSON so that a newline or escape in the address cannot break the log line.
        const std::string quoted = nlohmann::json(url).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        _log.Warning("Refused to open " + quoted + ": " + *refusal);
        return false;
    }
    return Launch(url);
}

} // namespace Engine

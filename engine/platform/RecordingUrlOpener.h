#pragma once

#include "engine/platform/UrlOpener.h"

#include <string>
#include <vector>

namespace Engine {

// Keeps the addresses that passed the check instead of opening them, for tests.
// SetLaunchSucceeds(false) plays a system without a browser.
class RecordingUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

    const std::vector<std::string>& Opened() const { return _opened; }
    void SetLaunchSucceeds(bool succeeds) { _launchSucceeds = succeeds; }

protected:
    bool Launch(std::string_view url) override {
        _opened.emplace_back(url);
        return _launchSucceeds;
    }

private:
    std::vector<std::string> _opened;
    bool _launchSucceeds = true;
};

} // namespace Engine

#pragma once

#include "engine/platform/UrlOpener.h"

namespace Engine {

// Opens checked addresses in a new browser tab with window.open(url, "_blank",
// "noopener,noreferrer"), so the new page gets no handle on the game's page and no
// referrer. With noopener the browser answers null even when the tab did open, so a
// call that did not throw counts as opened. No window.open, or one that throws: false,
// with a warning.
class BrowserUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool Launch(std::string_view url) override;
};

} // namespace Engine

#pragma once

#include "engine/platform/UrlOpener.h"

#include <string>
#include <vector>

namespace Engine {

// Hands the address to the desktop's opener program (xdg-open) as its one argument,
// started directly, never through a shell, and not waited for. Finished openers are
// reaped on later calls and when this object goes. In the browser build there is no
// such program and Launch always fails.
class SystemUrlOpener final : public UrlOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    explicit SystemUrlOpener(Log& log, std::string program = DefaultProgram);
    ~SystemUrlOpener() override;

protected:
    bool Launch(std::string_view url) override;

private:
    void ReapFinished();

    std::string _program;      // looked up on PATH unless it holds a slash
    std::vector<int> _running; // process ids not yet reaped
};

} // namespace Engine

// The game in a window, with sound; or a script of horde-sim's commands played in the window.
#include "apps/desktop/DesktopCommandLine.h"
#include "apps/desktop/DesktopWindow.h"
#include "apps/desktop/FramePresenter.h"
#include "apps/desktop/InteractiveLoop.h"
#include "apps/shell/OpenAlAudioDevice.h"
#include "apps/desktop/ScriptPlayer.h"
#include "apps/desktop/WindowScriptDisplay.h"
#include "apps/session/GameSession.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/DataDirectory.h"

#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Exit codes, kept distinct so that a caller can tell a wrong command line or a missing window
// from a failure while running.
constexpr int Failed = 1;
constexpr int BadCommandLine = 2;
constexpr int NoDisplay = 3;

// A script starts as a new player unless told otherwise: a folder of its own under the
// system's temporary folder.
std::filesystem::path FreshSaveDirectory() {
    // The clock is mixed in because std::random_device may yield the same sequence on some
    // platforms, and two runs should not draw the same names.
    std::mt19937_64 random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("horde-script-" + std::to_string(random() % 1000000000ULL));
        // create_directory returns false, without throwing, when the folder already exists, so a
        // taken name leads to another draw instead of sharing a save. Other errors, such as a
        // missing permission, throw at once.
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot make a temporary save folder under " +
                             std::filesystem::temp_directory_path().string());
}

SessionOptions OptionsFor(const DesktopCommandLine& commandLine) {
    SessionOptions options;
    options.assets =
        commandLine.assets.empty() ? std::vector<std::filesystem::path>{HORDE_DEFAULT_ASSETS} : commandLine.assets;
    // A directory given on the command line wins, even for a script. Otherwise a script makes a
    // new folder here, as a side effect of building the options.
    if (commandLine.saveDirectory) {
        options.saveDirectory = *commandLine.saveDirectory;
    } else {
        options.saveDirectory = commandLine.script ? FreshSaveDirectory() : Engine::DataDirectory::Default();
    }
    return options;
}

int PlayScript(const std::filesystem::path& file, GameSession& session, DesktopWindow& window,
               FramePresenter& presenter) {
    // Interval 0 stops buffer swaps from waiting for the display's refresh, which would hold a
    // script to the monitor's rate.
    window.SetSwapInterval(0);
    WindowScriptDisplay display(window, presenter);
    ScriptPlayer player(session, display);
    if (file == "-") {
        player.Play(std::cin, std::cout);
        return 0;
    }
    std::ifstream script(file);
    if (!script) {
        std::cerr << "horde: cannot read the script \"" << file.string() << "\"\n";
        return Failed;
    }
    player.Play(script, std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    DesktopCommandLine commandLine;
    try {
        commandLine = DesktopCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "horde: " << error.what() << "\n" << DesktopCommandLine::Usage();
        return BadCommandLine;
    }
    if (commandLine.help) {
        std::cout << DesktopCommandLine::Usage();
        return 0;
    }
    // Checked before the window opens, so a wrong path ends as a bad command line instead of a
    // failure in PlayScript. "-" is exempt because it stands for standard input.
    if (commandLine.script && commandLine.script != "-" && !std::filesystem::is_regular_file(*commandLine.script)) {
        std::cerr << "horde: --script \"" << commandLine.script->string() << "\" is not a file\n";
        return BadCommandLine;
    }
    std::optional<PixelSize> size = commandLine.size;
    // An explicit size wins. A script without one gets the reference size, and an interactive run
    // passes the empty optional on to the window.
    if (!size && commandLine.script) {
        size = PixelSize{Engine::Screen::ReferenceWidth, Engine::Screen::ReferenceHeight};
    }
    try {
        // Locals are destroyed in reverse order, so the presenter goes first, then the session,
        // and last the window that the presenter was built on.
        DesktopWindow window(size);
        GameSession session(OptionsFor(commandLine));
        session.App().Service<Engine::AudioOutput>().SetDevice(OpenAlAudioDevice::Open());
        FramePresenter presenter(session, window);
        presenter.SyncScreen();
        if (commandLine.script) {
            return PlayScript(*commandLine.script, session, window, presenter);
        }
        RunInteractive(session, window, presenter);
        return 0;
    } catch (const NoWindow& error) {
        // Handlers are tried in order, so this one stands before the general one to keep its own
        // exit code.
        std::cerr << "horde: " << error.what() << "\n";
        return NoDisplay;
    } catch (const std::exception& error) {
        std::cerr << "horde: " << error.what() << "\n";
        return Failed;
    }
}

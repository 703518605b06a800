// The headless runner: plays the game from JSON command lines on stdin, or by itself.
#include "SimCommandLine.h"
#include "apps/session/Autoplay.h"
#include "apps/session/CommandRunner.h"
#include "apps/session/GameSession.h"
#include "engine/platform/MemorySaveBackend.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returned when the arguments are refused, before a session exists; a run that starts and then
// breaks down returns 1 instead.
constexpr int BadCommandLine = 2;
constexpr int Failed = 1;

// The first broken world rule ends the run with one line naming it.
int ReportBroken(const RuleBroken& broken) {
    // The replace handler matters: dump throws on text that is not valid UTF-8, and the report
    // would then be lost. Indent -1 keeps it on one line.
    std::cout << nlohmann::json{{"ok", false},
                                {"rule", broken.Rule()},
                                {"frame", broken.Frame()},
                                {"level", broken.Level()},
                                {"error", broken.what()}}
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << std::endl;
    return Failed;
}

// Answers each non-blank input line with one output line, flushed at once so that a program
// driving the runner through pipes can wait for it. End of input is the normal way out; exceptions
// other than RuleBroken pass through to main.
int RunCommands(GameSession& session) {
    CommandRunner runner(session);
    std::string line;
    while (std::getline(std::cin, line)) {
        // The carriage return counts as blank, so an empty line with Windows line ends is skipped
        // too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        try {
            std::cout << runner.RunLine(line) << std::endl;
        } catch (const RuleBroken& broken) {
            return ReportBroken(broken);
        }
    }
    return 0;
}

// Prints a record after each level, then the summary. A level that throws ends the run before the
// summary; with zero levels the summary is made from no records.
int RunAutoplay(GameSession& session, int levels, std::vector<EZombieType> types) {
    Autoplay player(session, std::move(types));
    std::vector<LevelRecord> records;
    for (int i = 0; i < levels; ++i) {
        try {
            records.push_back(player.PlayLevel());
        } catch (const RuleBroken& broken) {
            // Caught ahead of the general handler so that the output keeps the rule, frame and
            // level and not just the message.
            return ReportBroken(broken);
        } catch (const std::exception& error) {
            std::cout << nlohmann::json{{"ok", false}, {"error", error.what()}}.dump() << std::endl;
            return Failed;
        }
        std::cout << records.back().ToJson().dump() << std::endl;
    }
    std::cout << Autoplay::Summary(records, player.Census()).dump() << std::endl;
    // Reached only when no level threw, which is why it can say the rules were kept.
    if (const RulesMonitor* monitor = session.Monitor()) {
        std::cout << nlohmann::json{{"rules", "kept"},
                                    {"frames", monitor->Frames()},
                                    {"levelStarts", monitor->LevelStarts()},
                                    {"blows", monitor->Blows()},
                                    {"barricadeHits", monitor->BarricadeHits()},
                                    {"shelters", monitor->Shelters()}}
                         .dump()
                  << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    SimCommandLine commandLine;
    try {
        commandLine = SimCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "horde-sim: " << error.what() << "\n" << SimCommandLine::Usage();
        return BadCommandLine;
    }
    // Answered before the session is built, so help needs no assets.
    if (commandLine.help) {
        std::cout << SimCommandLine::Usage();
        return 0;
    }
    try {
        SessionOptions options;
        options.assets =
            commandLine.assets.empty() ? std::vector<std::filesystem::path>{HORDE_DEFAULT_ASSETS} : commandLine.assets;
        if (commandLine.saveDirectory) {
            options.saveDirectory = *commandLine.saveDirectory;
        } else {
            // Nothing on disk: the save lives as long as the run, and analytics are dropped.
            options.saveBackend = [](Engine::Log&) { return std::make_unique<Engine::MemorySaveBackend>(); };
            options.writeAnalytics = false;
        }
        options.startScene = commandLine.startScene;
        options.checkRules = commandLine.checkRules;
        // Built inside the try, so a failing start also ends with a message and code 1. The
        // options are moved from and must not be read after this.
        GameSession session(std::move(options));
        // Tests whether a count was given, not its value: a count of 0 still means autoplay and
        // never reads stdin.
        return commandLine.autoplayLevels ? RunAutoplay(session, *commandLine.autoplayLevels, commandLine.autoplayTypes)
                                          : RunCommands(session);
    } catch (const std::exception& error) {
        std::cerr << "horde-sim: " << error.what() << "\n";
        return Failed;
    }
}

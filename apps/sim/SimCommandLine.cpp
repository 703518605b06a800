/*
 * Turns the argument list into a SimCommandLine in one pass from left to right. Parse recognises
 * the option, ValueOf fetches its value and moves Parse's index past it, and LevelCount and
 * ZombieTypes check and convert the text. Bad input throws std::invalid_argument with a message
 * for the user, so a caller gets a complete result or none.
 */
#include "SimCommandLine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

// The index is Parse's own loop counter. For "--start", "Splash" at 0 and 1 it is left at 1, and
// the loop's increment then goes on to 2. The next argument is taken as the value even if it looks
// like an option; only a missing or empty one is refused.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& index) {
    const std::string& option = arguments[index];
    if (index + 1 >= arguments.size() || arguments[index + 1].empty()) {
        throw std::invalid_argument(option + " needs a value");
    }
    return arguments[++index];
}

int LevelCount(const std::string& text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars stops at the first character that is not part of the number, so the end has to be
    // checked as well: "3x" parses as 3 but leaves the x. A number too big for int comes back as
    // an error, and "0" fails the last test.
    if (error != std::errc() || end != text.data() + text.size() || count < 1) {
        throw std::invalid_argument("--autoplay needs a whole number of levels, 1 or more, not \"" + text + "\"");
    }
    return count;
}

std::vector<EZombieType> ZombieTypes(const std::string& list) {
    std::vector<EZombieType> types;
    std::size_t start = 0;
    // The comparison includes the end so that an empty name after a trailing comma is looked up
    // too, not skipped. "Melee,Range" has 11 characters: start goes 0, 6, 12 and the loop ends.
    // Order and repeats are kept.
    while (start <= list.size()) {
        // Without another comma find returns npos, which min turns into the end of the list.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        const std::optional<EZombieType> type = ZombieTypeFromName(name);
        if (!type) {
            throw std::invalid_argument("--zombie-types: \"" + name + "\" is not Melee, Range or Mutant");
        }
        types.push_back(*type);
        start = comma + 1;
    }
    return types;
}

} // namespace

SimCommandLine SimCommandLine::Parse(const std::vector<std::string>& arguments) {
    SimCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after the help flag, so a bad argument later in the list still
            // throws.
            line.help = true;
        } else if (argument == "--assets") {
            // Each use adds another entry, in the order given.
            line.assets.emplace_back(ValueOf(arguments, i));
        } else if (argument == "--save-dir") {
            // A second save directory is refused, not silently preferred; --autoplay follows the
            // same rule.
            if (line.saveDirectory) {
                throw std::invalid_argument("--save-dir is given twice");
            }
            line.saveDirectory = ValueOf(arguments, i);
        } else if (argument == "--start") {
            // Given again, the later scene replaces the earlier one.
            line.startScene = ValueOf(arguments, i);
        } else if (argument == "--autoplay") {
            if (line.autoplayLevels) {
                throw std::invalid_argument("--autoplay is given twice");
            }
            line.autoplayLevels = LevelCount(ValueOf(arguments, i));
        } else if (argument == "--zombie-types") {
            // A repeated option replaces the whole list and does not add to it. The list is
            // accepted without --autoplay as well.
            line.autoplayTypes = ZombieTypes(ValueOf(arguments, i));
        } else if (argument == "--check-rules") {
            line.checkRules = true;
        } else {
            throw std::invalid_argument("unknown argument \"" + argument + "\"");
        }
    }
    return line;
}

// Returns a string literal, which lives as long as the program and must not be freed. The text is
// written by hand, so an option added to or changed in Parse has to be changed here too.
const char* SimCommandLine::Usage() {
    return "usage: horde-sim [--assets DIR]... [--save-dir DIR] [--start SCENE] [--autoplay N [--zombie-types LIST]] "
           "[--check-rules] [--help]\n"
           "  Plays the game without a window at 60 frames per second of game time.\n"
           "  Without --autoplay it reads one JSON command per line on stdin and answers each with one\n"
           "  JSON line on stdout:\n"
           "    {\"do\":\"wait\",\"seconds\":S}  {\"do\":\"frames\",\"n\":N}  {\"do\":\"click\",\"object\":NAME}\n"
           "    {\"do\":\"tap\",\"x\":X,\"y\":Y}  {\"do\":\"drag\",\"points\":[[X,Y],...],\"seconds\":S}\n"
           "    {\"do\":\"key\",\"key\":NAME}  {\"do\":\"project\",\"world\":[X,Y,Z]}  {\"do\":\"state\"}\n"
           "  Screen points are pixels of the 720 x 1280 screen from its top-left corner.\n"
           "  --assets DIR    a folder (or one .json file) of designer data; repeatable; default the\n"
           "                  source tree's assets/\n"
           "  --save-dir DIR  where the save and analytics files go; without it the save is kept in\n"
           "                  memory for the run and nothing is written to disk\n"
           "  --start SCENE   the first scene, by name or path; default Splash\n"
           "  --autoplay N    play N levels with a simple strategy, one JSON line per level, then a\n"
           "                  summary line\n"
           "  --zombie-types LIST  the zombie types autoplay draws in turn, such as Melee,Range;\n"
           "                  default Melee,Range,Mutant\n"
           "  --check-rules   check the world's rules after every frame; the first broken rule is\n"
           "                  reported (rule, frame, level, objects) and the run fails\n";
}

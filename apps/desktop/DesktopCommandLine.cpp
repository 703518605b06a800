/*
 * Turns the argument list into a DesktopCommandLine, or throws at the first argument it can't
 * accept. Parse walks the list once; ValueOf takes an option's value and moves Parse's index past
 * it, and WindowSize checks the one value that has a format. Absent options stay unset, so the
 * defaults that Usage describes are left to the caller.
 */
#include "apps/desktop/DesktopCommandLine.h"

#include <charconv>
#include <stdexcept>

namespace {

// The message in WindowSize spells this number out, so the two must change together.
constexpr int LargestSide = 16384;

// Moves index on to the value, so the loop in Parse goes on after it: with "--size" at 0 it
// returns argument 1, and the loop continues at 2. The value is taken even if it looks like an
// option, and an empty one counts as absent.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& index) {
    const std::string& option = arguments[index];
    if (index + 1 >= arguments.size() || arguments[index + 1].empty()) {
        throw std::invalid_argument(option + " needs a value");
    }
    return arguments[++index];
}

// "WxH" with both sides whole numbers from 1 to LargestSide.
PixelSize WindowSize(const std::string& text) {
    const auto fail = [&text]() {
        throw std::invalid_argument("--size needs WIDTHxHEIGHT in pixels from 1 to 16384, such as 720x1280, not \"" +
                                    text + "\"");
    };
    // Splits at the first x: "720x1280" gives "720" and "1280", while "1x2x3" leaves "2x3", which
    // fails below because it is not a number to its end.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        fail();
    }
    const auto side = [&](const char* begin, const char* end) {
        int value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // from_chars stops at the first character that doesn't belong to the number, so stop must
        // be the end; "720px" and a number too large for int fail here.
        if (begin == end || error != std::errc() || stop != end || value < 1 || value > LargestSide) {
            fail();
        }
        return value;
    };
    const char* begin = text.data();
    return {side(begin, begin + cross), side(begin + cross + 1, begin + text.size())};
}

} // namespace

DesktopCommandLine DesktopCommandLine::Parse(const std::vector<std::string>& arguments) {
    DesktopCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Called before ValueOf, so a repeated option is reported as such even when its value is
        // absent or bad.
        const auto once = [&argument](bool given) {
            if (given) {
                throw std::invalid_argument(argument + " is given twice");
            }
        };
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on, so a bad argument after --help still throws.
            line.help = true;
        } else if (argument == "--assets") {
            line.assets.emplace_back(ValueOf(arguments, i));
        } else if (argument == "--save-dir") {
            once(line.saveDirectory.has_value());
            line.saveDirectory = ValueOf(arguments, i);
        } else if (argument == "--script") {
            once(line.script.has_value());
            line.script = ValueOf(arguments, i);
        } else if (argument == "--size") {
            once(line.size.has_value());
            line.size = WindowSize(ValueOf(arguments, i));
        } else {
            throw std::invalid_argument("unknown argument \"" + argument + "\"");
        }
    }
    return line;
}

const char* DesktopCommandLine::Usage() {
    return "usage: horde [--script FILE] [--size WxH] [--save-dir DIR] [--assets DIR]... [--help]\n"
           "  Plays the game in a window: the left mouse button is the finger; escape, f, d, r and f1\n"
           "  are the game's keys. Without a display it says so and exits with 3.\n"
           "  --script FILE   plays the JSON command lines of FILE (- for standard input) as horde-sim\n"
           "                  does, at 1/60 s per frame, drawing every frame, answering each line on\n"
           "                  standard output, then exits; one more command,\n"
           "                  {\"do\":\"screenshot\",\"file\":\"x.png\"}, writes the game's picture as a PNG.\n"
           "                  Screen points are 720 x 1280 reference pixels from the top-left corner,\n"
           "                  whatever the window's size.\n"
           "  --size WxH      the window's size in pixels; default fitted to the monitor, 720x1280\n"
           "                  with --script\n"
           "  --save-dir DIR  where the save and analytics files go; default the player's data folder\n"
           "                  ($XDG_DATA_HOME/horde or ~/.local/share/horde), a fresh temporary\n"
           "                  folder with --script\n"
           "  --assets DIR    a folder (or one .json file) of designer data; repeatable; default the\n"
           "                  source tree's assets/\n";
}

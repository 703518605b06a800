/*
 * Parses an action's interaction text into press settings, throwing std::invalid_argument on
 * anything it can't read. The text is split at semicolons into interactions, each interaction at
 * commas into parameters, and each parameter at its equals sign into name and value. Pieces are
 * trimmed at each level, so blanks around separators are harmless. The whole interaction is passed
 * down to the helpers purely so that error messages can quote it.
 */
#include "engine/input/PressInteraction.h"

#include "engine/input/NameMatch.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void NotANumber(std::string_view text, std::string_view parameter, std::string_view whole) {
    throw std::invalid_argument("interaction " + Quoted(whole) + ": " + std::string(parameter) + " " + Quoted(text) +
                                " is not a number");
}

// The end check makes the whole text count: "2x" parses as 2 but stops before the x, so it is
// refused, as is a value too large for int.
int ParseInt(std::string_view text, std::string_view parameter, std::string_view whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        NotANumber(text, parameter, whole);
    }
    return value;
}

// strtof rather than from_chars: the web build's standard library has no floating-point from_chars.
float ParseFloat(std::string_view text, std::string_view parameter, std::string_view whole) {
    // strtof needs a terminating null, which a view into the middle of a longer text does not
    // have.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns overflow into infinity; the isfinite test refuses
    // all three.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        NotANumber(text, parameter, whole);
    }
    return value;
}

// Overwrites one field of press, so when a parameter is repeated the last one wins.
void ApplyParameter(PressInteraction& press, std::string_view parameter, std::string_view whole) {
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) {
        throw std::invalid_argument("interaction " + Quoted(whole) + ": parameter " + Quoted(parameter) +
                                    " is not of the form name=value");
    }
    const std::string_view name = Trim(parameter.substr(0, equals));
    const std::string_view value = Trim(parameter.substr(equals + 1));
    if (SameIgnoringCase(name, "behavior")) {
        const int behavior = ParseInt(value, name, whole);
        if (behavior < 0 || behavior > 2) {
            throw std::invalid_argument("interaction " + Quoted(whole) + ": behavior " + std::string(value) +
                                        " is not 0 (press), 1 (release) or 2 (press and release)");
        }
        // The range check above keeps this cast within the declared enumerators 0 to 2.
        press.behavior = static_cast<PressInteraction::Behavior>(behavior);
    } else if (SameIgnoringCase(name, "pressPoint")) {
        const float pressPoint = ParseFloat(value, name, whole);
        // Zero is excluded because a control at rest would already reach it.
        if (!(pressPoint > 0.0f && pressPoint <= 1.0f)) {
            throw std::invalid_argument("interaction " + Quoted(whole) + ": pressPoint " + std::string(value) +
                                        " must be above 0 and at most 1");
        }
        press.pressPoint = pressPoint;
    } else {
        throw std::invalid_argument("interaction " + Quoted(whole) + ": unknown parameter " + Quoted(name) +
                                    " (known: behavior, pressPoint)");
    }
}

// Starts from the default settings, so "Press" and "Press()" give the same result.
PressInteraction ParseOne(std::string_view interaction) {
    const std::size_t open = interaction.find('(');
    // Without a parenthesis open is npos, and substr then takes the whole text as the name.
    const std::string_view name = Trim(interaction.substr(0, open));
    if (!SameIgnoringCase(name, "Press")) {
        throw std::invalid_argument("unknown interaction " + Quoted(name) + " (known: Press)");
    }
    PressInteraction press;
    if (open == std::string_view::npos) {
        return press;
    }
    if (interaction.back() != ')') {
        throw std::invalid_argument("interaction " + Quoted(interaction) + " lacks its closing parenthesis");
    }
    // Drops the name and both parentheses. For "Press(behavior=2)" open is 5 and the size 17, so
    // 10 characters from index 6 remain: "behavior=2".
    std::string_view parameters = interaction.substr(open + 1, interaction.size() - open - 2);
    // A trailing comma is accepted because nothing but blanks is left after it. An empty piece
    // before another comma reaches ApplyParameter and throws for lacking an equals sign.
    while (!Trim(parameters).empty()) {
        const std::size_t comma = parameters.find(',');
        ApplyParameter(press, Trim(parameters.substr(0, comma)), interaction);
        parameters = comma == std::string_view::npos ? std::string_view() : parameters.substr(comma + 1);
    }
    return press;
}

} // namespace

std::optional<PressInteraction> PressInteraction::Parse(std::string_view interactions) {
    std::optional<PressInteraction> result;
    while (!Trim(interactions).empty()) {
        const std::size_t semicolon = interactions.find(';');
        const std::string_view one = Trim(interactions.substr(0, semicolon));
        // Tested before parsing, so a second interaction is reported as surplus even if its name
        // is unknown.
        if (result) {
            throw std::invalid_argument("only one interaction per action is supported, got another: " + Quoted(one));
        }
        result = ParseOne(one);
        interactions = semicolon == std::string_view::npos ? std::string_view() : interactions.substr(semicolon + 1);
    }
    return result;
}

} // namespace Engine

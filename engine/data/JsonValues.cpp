/*
 * Converts JSON values to engine types and describes them for messages. The converters check type,
 * length and range, and throw a ValueMismatch saying what is wrong with the value. They know no
 * file or field: the caller adds the location, while converters of arrays put the index in front,
 * as in "element 2: ...". Vectors, rotations, numeric colours and curve keys read their numbers
 * through ToFloat, so they share its limits.
 */
#include "engine/data/JsonValues.h"

#include "engine/data/ValueMismatch.h"
#include "engine/scene/LayerTable.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine::JsonValues {

namespace {

using Json = nlohmann::json;

constexpr std::size_t DescribedLength = 40;

// Marked noreturn so that a function may end in a call to it without a return, as ToInt does.
[[noreturn]] void Mismatch(const std::string& expected, const Json& got) {
    throw ValueMismatch("expected " + expected + ", got " + Describe(got));
}

// Reads an array of exactly `count` numbers (or `count` and `alternative`).
std::vector<float> ToNumbers(const Json& value, std::size_t count, std::size_t alternative, const std::string& what) {
    // Callers that accept one length pass it twice; ToColor passes 3 and 4.
    if (!value.is_array() || (value.size() != count && value.size() != alternative)) {
        Mismatch(what, value);
    }
    std::vector<float> numbers;
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Adds the index to the message, so [1, "a"] fails with: element 1: expected a number, got
        // "a".
        try {
            numbers.push_back(ToFloat(value[i]));
        } catch (const ValueMismatch& mismatch) {
            throw ValueMismatch("element " + std::to_string(i) + ": " + mismatch.what());
        }
    }
    return numbers;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

Color HexColor(const Json& value) {
    const std::string& text = value.get_ref<const std::string&>();
    // The lengths are the # plus 6 or 8 digits, which keeps the index 2 + 2 * i below inside the
    // text.
    if (text.size() != 7 && text.size() != 9) {
        Mismatch(R"(a colour "#rrggbb" or "#rrggbbaa")", value);
    }
    // Alpha starts at 1 and stays so for the short form. "#ff8000" gives 255 / 255 = 1, then 128 /
    // 255, about 0.502, then 0.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (text[0] != '#' || high < 0 || low < 0) {
            Mismatch(R"(a colour "#rrggbb" or "#rrggbbaa")", value);
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// A missing optional member counts as 0, but one that is present must be a number, so an explicit
// null is an error.
float ToCurveNumber(const Json& key, const char* name, bool required, std::size_t index) {
    const auto member = key.find(name);
    if (member == key.end()) {
        if (required) {
            throw ValueMismatch("key " + std::to_string(index) + ": \"" + name + "\" is missing");
        }
        return 0.0f;
    }
    try {
        return ToFloat(*member);
    } catch (const ValueMismatch& mismatch) {
        throw ValueMismatch("key " + std::to_string(index) + ": " + name + ": " + mismatch.what());
    }
}

} // namespace

std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: {
        // The replace handler keeps dump from throwing on invalid UTF-8. The text includes its
        // quotes, so a string of 50 plain letters dumps to 52 bytes and is cut to the opening
        // quote and 39 letters before the dots.
        const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return text.size() <= DescribedLength ? text : text.substr(0, DescribedLength) + "...\"";
    }
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
    default: return value.dump();
    }
}

bool ToBool(const Json& value) {
    if (!value.is_boolean()) {
        Mismatch("true or false", value);
    }
    return value.get<bool>();
}

int ToInt(const Json& value) {
    constexpr auto Lowest = std::numeric_limits<int>::min();
    constexpr auto Highest = std::numeric_limits<int>::max();
    const std::string expected = "a whole number from " + std::to_string(Lowest) + " to " + std::to_string(Highest);
    // Unsigned comes first because is_number_integer is also true for it. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(Highest)) {
            Mismatch(expected, value);
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    // Parsed whole numbers below zero arrive here, as the parser stores the others as unsigned.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < Lowest || number > Highest) {
            Mismatch(expected, value);
        }
        return static_cast<int>(number);
    }
    // A number written with a point or exponent is stored as a float: 3.0 and 1e3 are accepted,
    // 2.5 is not. The range is checked before the cast, since casting a double that does not fit
    // an int is undefined.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number || number < Lowest || number > Highest) {
            Mismatch(expected, value);
        }
        return static_cast<int>(number);
    }
    Mismatch("a whole number", value);
}

float ToFloat(const Json& value) {
    if (!value.is_number()) {
        Mismatch("a number", value);
    }
    const double number = value.get<double>();
    // Compared as a double, before the cast: 1e39 is a valid double but too large for a float.
    // Tiny values such as 1e-50 pass and round to 0.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Mismatch("a number within single precision", value);
    }
    return static_cast<float>(number);
}

std::string ToString(const Json& value) {
    if (!value.is_string()) {
        Mismatch("a string", value);
    }
    return value.get<std::string>();
}

Vector2 ToVector2(const Json& value) {
    const std::vector<float> n = ToNumbers(value, 2, 2, "an array of 2 numbers [x, y]");
    return {n[0], n[1]};
}

Vector3 ToVector3(const Json& value) {
    const std::vector<float> n = ToNumbers(value, 3, 3, "an array of 3 numbers [x, y, z]");
    return {n[0], n[1], n[2]};
}

Quaternion ToRotation(const Json& value) {
    const std::vector<float> n = ToNumbers(value, 3, 3, "Euler angles in degrees [x, y, z]");
    return Quaternion::Euler({n[0], n[1], n[2]});
}

Color ToColor(const Json& value) {
    if (value.is_string()) {
        return HexColor(value);
    }
    const std::vector<float> n = ToNumbers(value, 3, 4, "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"");
    // Channels run from 0 to 1, so [255, 128, 0] is refused at element 0. Hex colours return
    // before this check and do not need it, since a byte divided by 255 is always in range.
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (n[i] < 0.0f || n[i] > 1.0f) {
            throw ValueMismatch("element " + std::to_string(i) + ": expected a number from 0 to 1, got " +
                                Describe(value[i]));
        }
    }
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

AnimationCurve ToCurve(const Json& value) {
    if (!value.is_array()) {
        Mismatch(R"(a list of curve keys [{"time": 0, "value": 1}, ...])", value);
    }
    std::vector<AnimationCurve::Key> keys;
    keys.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& key = value[i];
        if (!key.is_object()) {
            throw ValueMismatch("key " + std::to_string(i) + ": expected an object, got " + Describe(key));
        }
        // Refuses misspelt names; a misspelt tangent would otherwise silently read as 0.
        for (const auto& member : key.items()) {
            const std::string& name = member.key();
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
                throw ValueMismatch("key " + std::to_string(i) + ": unknown member \"" + name +
                                    "\" (known: time, value, inTangent, outTangent)");
            }
        }
        // Keys keep their file order. Time and value are required, so {"time": 0, "value": 1}
        // becomes 0, 1 and two tangents of 0.
        keys.push_back({ToCurveNumber(key, "time", true, i), ToCurveNumber(key, "value", true, i),
                        ToCurveNumber(key, "inTangent", false, i), ToCurveNumber(key, "outTangent", false, i)});
    }
    return AnimationCurve(std::move(keys));
}

int ToLayer(const Json& value, const LayerTable& layers) {
    if (!value.is_string()) {
        Mismatch("a layer name", value);
    }
    const int layer = layers.NameToLayer(value.get_ref<const std::string&>());
    // A negative result from NameToLayer is taken to mean that no layer has this name.
    if (layer < 0) {
        throw ValueMismatch("unknown layer " + Describe(value));
    }
    return layer;
}

LayerMask ToLayerMask(const Json& value, const LayerTable& layers) {
    if (!value.is_array()) {
        Mismatch("a list of layer names", value);
    }
    // An empty list returns this default mask. Otherwise each name adds its layer, and one bad
    // entry fails the whole list with its index in the message.
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            mask = mask | LayerMask::Of(ToLayer(value[i], layers));
        } catch (const ValueMismatch& mismatch) {
            throw ValueMismatch("element " + std::to_string(i) + ": " + mismatch.what());
        }
    }
    return mask;
}

} // namespace Engine::JsonValues

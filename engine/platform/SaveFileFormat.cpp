/*
 * Turns save entries into a JSON document and back. Encode writes each value beside the name of
 * its type. Read runs the other way: ParseText makes a document from the text, then Decode checks
 * the outer layout and passes each member to DecodeEntry, which picks a decoder by the type name.
 * The first problem found throws, so a caller gets either all the entries or none. Helpers pass
 * along a "where" text so that the error names the entry at fault.
 */
#include "engine/platform/SaveFileFormat.h"

#include "engine/platform/TextExcerpt.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace Engine {

namespace {

using Json = nlohmann::json;

Json EncodeValue(const SaveValue& value) {
    // Visiting hands over the held alternative itself, so a bool becomes a JSON boolean and a map
    // a JSON object.
    return std::visit([](const auto& held) { return Json(held); }, value);
}

std::string Quoted(std::string_view text) { return "\"" + TextExcerpt::Of(text, 40) + "\""; }

// A container is described by its kind and size, never dumped: it may be large.
std::string Describe(const Json& value) {
    if (value.is_object() || value.is_array()) {
        return std::string(value.is_object() ? "an object" : "an array") + " of " + std::to_string(value.size()) +
               (value.size() == 1 ? " item" : " items");
    }
    // With the replace handler, dump substitutes invalid UTF-8 instead of throwing, so describing
    // a bad value cannot raise a different error.
    return TextExcerpt::Of(value.dump(-1, ' ', false, Json::error_handler_t::replace), 40);
}

// Where the first NUL byte is, if any: the parser would stop there and ignore the rest.
std::optional<std::size_t> FirstNul(std::string_view text) {
    const std::size_t at = text.find('\0');
    return at == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
}

// Deliberately not a Json::exception, so ParseText can tell the depth limit from the parser's own
// errors.
class TooDeep : public std::exception {};

Json ParseText(std::string_view text) {
    if (const auto nul = FirstNul(text)) {
        throw SaveSyntaxError("a NUL byte at byte " + std::to_string(*nul));
    }
    const auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost container arrives with depth 0, so depths 0 to 63 pass and the 65th nested
        // level throws, which ends the parse at once.
        if (opens && static_cast<std::size_t>(depth) >= SaveFileFormat::MaxDepth) {
            throw TooDeep();
        }
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw SaveSyntaxError("nesting deeper than " + std::to_string(SaveFileFormat::MaxDepth) + " levels");
    } catch (const Json::exception& error) {
        // Json::exception also covers a number out of the double range, so that too surfaces as a
        // syntax error.
        throw SaveSyntaxError(TextExcerpt::OfJsonError(error.what(), 160));
    }
}

std::int32_t DecodeInt(const Json& value, const std::string& where) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // The library calls unsigned numbers integers as well, so they are excluded here. Parsed text
    // gives negative numbers in this branch and the others in the next; each is range-checked in
    // its own 64-bit type before narrowing. For example, 2147483648 is unsigned, exceeds high and
    // falls through to the throw, as do 3.0 and "3".
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) {
            return static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(high)) {
            return static_cast<std::int32_t>(number);
        }
    }
    throw SaveFormatError(where + ": " + Describe(value) + " is not a 32-bit integer");
}

SaveValue DecodeValue(const std::string& type, const Json& value, const std::string& where) {
    if (type == SaveValueTypeName(SaveValueType::Bool)) {
        if (!value.is_boolean()) {
            throw SaveFormatError(where + ": " + Describe(value) + " is not a boolean");
        }
        return value.get<bool>();
    }
    if (type == SaveValueTypeName(SaveValueType::Int)) {
        return DecodeInt(value, where);
    }
    if (type == SaveValueTypeName(SaveValueType::IntMap)) {
        if (!value.is_object()) {
            throw SaveFormatError(where + ": " + Describe(value) + " is not a map of integers");
        }
        SaveIntMap map;
        for (const auto& [name, number] : value.items()) {
            // One bad number rejects the whole map, and the message names both the entry and the
            // map key.
            map.emplace(name, DecodeInt(number, where + ", map key " + Quoted(name)));
        }
        return map;
    }
    throw SaveFormatError(where + ": unknown type " + Quoted(type));
}

SaveValue DecodeEntry(const std::string& key, const Json& entry) {
    const std::string where = "entry " + Quoted(key);
    // Two members with both names present leaves no room for a third. The check also makes the
    // at() calls below certain to succeed.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        throw SaveFormatError(where + R"(: expected an object with exactly "type" and "value")");
    }
    const Json& type = entry.at("type");
    if (!type.is_string()) {
        throw SaveFormatError(where + ": \"type\" is not a string");
    }
    return DecodeValue(type.get<std::string>(), entry.at("value"), where);
}

} // namespace

Json SaveFileFormat::Encode(const SaveEntries& entries) {
    // Starts as an object, not null, so that an empty store still encodes "entries" as {}, which
    // Decode requires.
    Json encoded = Json::object();
    for (const auto& [key, value] : entries) {
        encoded[key] = {{"type", SaveValueTypeName(TypeOf(value))}, {"value", EncodeValue(value)}};
    }
    return {{"version", Version}, {"entries", std::move(encoded)}};
}

SaveEntries SaveFileFormat::Decode(const Json& document) {
    if (!document.is_object()) {
        throw SaveFormatError("the document is " + std::string(document.type_name()) + ", not an object");
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() != Version) {
        throw SaveFormatError("\"version\" is missing or not " + std::to_string(Version));
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        throw SaveFormatError("\"entries\" is missing or not an object");
    }
    // Both known members were found above, so a size other than 2 means extra ones.
    if (document.size() != 2) {
        throw SaveFormatError(R"(unexpected members beside "version" and "entries")");
    }
    SaveEntries decoded;
    for (const auto& [key, entry] : entries->items()) {
        decoded.emplace(key, DecodeEntry(key, entry));
    }
    return decoded;
}

SaveEntries SaveFileFormat::Read(std::string_view text) { return Decode(ParseText(text)); }

} // namespace Engine

#include "engine/platform/SaveFileFormat.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Engine {

namespace {

using Json = nlohmann::json;

Json EncodeValue(const SaveValue& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

std::string Quoted(std::string_view text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t limit = 40;
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

std::int32_t DecodeInt(const Json& value, const std::string& where) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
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
            map.emplace(name, DecodeInt(number, where + ", map key " + Quoted(name)));
        }
        return map;
    }
    throw SaveFormatError(where + ": unknown type " + Quoted(type));
}

SaveValue DecodeEntry(const std::string& key, const Json& entry) {
    const std::string where = "entry " + Quoted(key);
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
    if (document.size() != 2) {
        throw SaveFormatError(R"(unexpected members beside "version" and "entries")");
    }
    SaveEntries decoded;
    for (const auto& [key, entry] : entries->items()) {
        decoded.emplace(key, DecodeEntry(key, entry));
    }
    return decoded;
}

} // namespace Engine

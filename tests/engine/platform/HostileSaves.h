#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Save texts an attacker or an unlucky player could leave behind that are no usable save, each set
// aside whole by either backend. Shared by the backends' own tests and the session's.
namespace HostileSaves {

struct Case {
    const char* name;
    std::string text;
    const char* reason;    // part of the warning: "is not JSON" or "has the wrong shape"
    bool inBrowser = true; // local storage holds only text a browser string can: valid UTF-8
};

// No warning may quote a save at length, whatever it holds.
constexpr std::size_t LongestWarning = 1000;

// An entry of this value type and value, in an otherwise good save that holds a finished tutorial.
inline std::string WithEntry(const std::string& type, const std::string& value) {
    return R"({"version": 1, "entries": {"Tutorial": {"type": "bool", "value": true}, "Money": {"type": ")" + type +
           R"(", "value": )" + value + "}}}";
}

inline std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Bytes that cannot start or continue a UTF-8 character, inside a key.
inline std::string InvalidUtf8Key() {
    return "{\"version\": 1, \"entries\": {\"Mo\xff\xfe"
           "ney\": {\"type\": \"int\", \"value\": 5}}}";
}

inline std::vector<Case> All() {
    const char* notJson = "is not JSON";
    const char* shape = "has the wrong shape";
    const std::string good = WithEntry("int", "5");
    return {
        {"a double beyond its range", WithEntry("int", "1e400"), notJson},
        {"a negative double beyond its range", WithEntry("int", "-1e400"), notJson},
        {"a version beyond the double range", R"({"version": 1e400, "entries": {}})", notJson},
        {"an integer beyond 64 bits", WithEntry("int", "123456789012345678901234567890"), shape},
        {"an integer beyond 64 bits in a map", WithEntry("intMap", R"({"Melee": 99999999999999999999999})"), shape},
        {"a value nested 100,000 deep", WithEntry("int", Nested(100000)), notJson},
        {"a map nested 100,000 deep", WithEntry("intMap", Nested(100000)), notJson},
        {"bytes after a NUL", good + std::string(1, '\0') + "{\"more\": 1}", notJson},
        {"a NUL inside a key", WithEntry("int", "5").insert(31, 1, '\0'), notJson},
        {"a key that is not UTF-8", InvalidUtf8Key(), notJson, false},
        {"a megabyte key with a bad value",
         R"({"version": 1, "entries": {")" + std::string(1 << 20, 'k') + R"(": {"type": "int", "value": "x"}}})",
         shape},
        {"a megabyte string value", WithEntry("int", "\"" + std::string(1 << 20, 's') + "\""), shape},
    };
}

} // namespace HostileSaves

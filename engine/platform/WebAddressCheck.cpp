/*
 * Decides whether an address may be opened, returning a reason to refuse it or nothing to accept
 * it. Refusal first checks every character, then the scheme, and then cuts out the authority, the
 * part between "//" and the path, query or fragment. CheckAuthority splits that into host and
 * port, each with its own check. The first problem found is the one reported.
 */
#include "engine/platform/WebAddressCheck.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, because std::equal reads as many characters from text as
    // prefix has.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Plain ASCII ranges, so the result does not depend on the locale as std::isalnum would.
bool IsAlphaNumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters an address may hold: unreserved, reserved and the percent of escapes.
bool IsAddressCharacter(char c) {
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return IsAlphaNumeric(c) || allowed.find(c) != std::string_view::npos;
}

std::optional<std::string> CheckHostName(std::string_view host) {
    if (host.empty()) {
        return "it has no host";
    }
    if (host.front() == '[') {
        const bool bracketed = host.size() > 2 && host.back() == ']';
        const std::string_view inside = bracketed ? host.substr(1, host.size() - 2) : std::string_view();
        // Checks the characters but not the grouping, so "[::1]" passes and so would "[:]". The
        // empty "[]" fails on size.
        const bool literal = bracketed && std::all_of(inside.begin(), inside.end(),
                                                      [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
        return literal ? std::nullopt : std::optional<std::string>("its host is not a valid address literal");
    }
    const bool nameCharacters =
        std::all_of(host.begin(), host.end(), [](char c) { return IsAlphaNumeric(c) || c == '-' || c == '.'; });
    if (!nameCharacters || host.front() == '.' || host.front() == '-') {
        return "its host is not a valid host name";
    }
    return std::nullopt;
}

std::optional<std::string> CheckPort(std::string_view port) {
    // The length and digit tests come before std::stoi, which would throw on empty or non-numeric
    // text. Five digits fit an int, so 99999 converts and is then refused by the range test.
    const bool digits = !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), IsDigit);
    if (!digits || std::stoi(std::string(port)) > 65535) {
        return "its port is not a number from 0 to 65535";
    }
    return std::nullopt;
}

std::optional<std::string> CheckAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) {
        return "it names a user before the host";
    }
    // A colon after the host (outside an address literal's brackets) starts the port.
    const std::size_t closing = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    // In "[::1]:8080" the last colon is at 5, after the bracket at 4, so a port follows. In
    // "[::1]" it is at 2, inside the brackets, so there is none. With "a:b:80" the host becomes
    // "a:b" and fails the name check.
    const bool hasPort = colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing);
    if (!hasPort) {
        return CheckHostName(authority);
    }
    if (auto problem = CheckHostName(authority.substr(0, colon))) {
        return problem;
    }
    return CheckPort(authority.substr(colon + 1));
}

} // namespace

std::optional<std::string> WebAddressCheck::Refusal(std::string_view address) {
    // Runs over the whole address first, so the later steps can split on ASCII delimiters without
    // meeting spaces, control characters or backslashes.
    const auto badCharacter =
        std::find_if(address.begin(), address.end(), [](char c) { return !IsAddressCharacter(c); });
    if (badCharacter != address.end()) {
        const auto byte = static_cast<unsigned char>(*badCharacter);
        if (byte == ' ') {
            return "it contains a space";
        }
        if (byte < 0x20 || byte == 0x7F) {
            return "it contains a control character";
        }
        if (byte >= 0x80) {
            return "it contains a non-ASCII character";
        }
        // Only printable ASCII gets this far, so the character can be quoted as it is.
        return std::string("it contains the character '") + *badCharacter + "'";
    }
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "http://")) {
        rest = address.substr(7);
    } else if (StartsWithIgnoringCase(address, "https://")) {
        rest = address.substr(8);
    } else {
        return "it is not an http:// or https:// address";
    }
    return CheckAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

} // namespace Engine

/*
 * Turns text into a JSON tree under stricter rules than the JSON library's own. Parse first looks
 * for a NUL, then lets sax_parse send events to a DocumentBuilder, which grows the tree through a
 * stack of open containers. A handler that finds a mistake stores a message in _problem and
 * returns false, which stops the parse; Parse then throws that message as a DataError.
 */
#include "engine/data/JsonDocumentParser.h"

#include "engine/data/DataError.h"
#include "engine/platform/TextExcerpt.h"

#include <optional>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

// "line 3, column 7" of a byte offset.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document from parser events, refusing duplicate keys and deep nesting.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::string_view text) : _text(text) {}

    // sax_parse calls these handlers by name, and returning false from one ends the parse.
    bool null() { return Insert(Json(nullptr)); }
    bool boolean(bool value) { return Insert(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Insert(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Insert(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Insert(Json(value)); }
    bool string(Json::string_t& value) { return Insert(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Insert(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& key) {
        // Refused here because Place would overwrite the earlier value through container[_key].
        // Key events come only inside an object, so _open is not empty.
        if (_open.back()->contains(key)) {
            _problem = "duplicate key \"" + TextExcerpt::Of(key) + "\" in " + PointerToOpen();
            return false;
        }
        _key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        std::string message = TextExcerpt::OfJsonError(error.what(), 200);
        // Syntax errors from the library state a line themselves, but others, such as a number out
        // of range, may not, so the position is worked out here.
        if (message.find("line ") == std::string::npos) {
            message = LineAndColumn(_text, position) + ": " + message;
        }
        _problem = std::move(message);
        return false;
    }

    // Moves the tree out, so call it once, after a successful parse.
    Json TakeDocument() { return std::move(_document); }
    const std::optional<std::string>& Problem() const { return _problem; }

private:
    // Stores the value as the root, at the end of the open array or under the last key, and
    // returns its address in the tree so that Open can go on filling it.
    Json* Place(Json value) {
        if (_open.empty()) {
            _document = std::move(value);
            return &_document;
        }
        Json& container = *_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[_key];
        slot = std::move(value);
        return &slot;
    }
    bool Insert(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        // The root counts as one level: 128 containers may be open at once, and the next one
        // fails.
        if (_open.size() >= JsonDocumentParser::MaxDepth) {
            _problem =
                "nesting deeper than " + std::to_string(JsonDocumentParser::MaxDepth) + " levels at " + PointerToOpen();
            return false;
        }
        // Taken before Place adds the container to its parent: a third array element gets the
        // token "2", while afterwards the size would already be 3.
        std::string token = _open.empty()              ? std::string()
                            : _open.back()->is_array() ? std::to_string(_open.back()->size())
                                                       : TextExcerpt::Of(_key, 60);
        _open.push_back(Place(std::move(container)));
        _tokens.push_back(std::move(token));
        return true;
    }
    bool Close() {
        _open.pop_back();
        _tokens.pop_back();
        return true;
    }
    // The open container as a JSON pointer ("/scene/objects/0").
    std::string PointerToOpen() const {
        std::string pointer;
        // Skips token 0, which belongs to the root and is empty.
        for (std::size_t i = 1; i < _tokens.size(); ++i) {
            pointer += "/" + _tokens[i];
        }
        return pointer.empty() ? "the document" : pointer;
    }

    std::string_view _text;
    Json _document;
    std::vector<Json*> _open; // containers being filled; a parent never grows while a child is open
    // Runs parallel to _open: the key or index of each open container in its parent.
    std::vector<std::string> _tokens;
    // The last key read. Place stores a container as soon as it opens, before keys inside it can
    // replace this one.
    std::string _key;
    std::optional<std::string> _problem;
};

} // namespace

nlohmann::json JsonDocumentParser::Parse(const std::string& file, std::string_view text) {
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw DataError({file, {}, {}}, LineAndColumn(text, nul) + ": a NUL byte; designer files are plain text");
    }
    DocumentBuilder builder(text);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || builder.Problem()) {
        throw DataError({file, {}, {}}, builder.Problem().value_or("not a JSON document"));
    }
    return builder.TakeDocument();
}

} // namespace Engine

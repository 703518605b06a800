/*
 * Damages a JSON text in one chosen way and returns the result as text. Two kinds work on the raw
 * bytes and return before any parsing, so their result need not be JSON. The others parse the
 * text, choose a place from a flat list of pointers into the tree, change it there and write the
 * tree out again. Random choices all go through one generator seeded in the constructor, so a
 * result depends on the seed and on the calls made earlier on the same object.
 */
#include "DocumentMutator.h"

namespace DataFuzz {

namespace {
using Json = nlohmann::json;

// Values at or just past the edges of number types: 2147483648 is one above the largest 32-bit
// int, 3.4028235e38 is about the largest float, and 1e-320 is a double too small for full
// precision. The smallest 64-bit integer is written as a subtraction because its digits alone do
// not fit a signed literal.
const std::vector<Json>& HugeNumbers() {
    static const std::vector<Json> numbers = {Json(1e300),
                                              Json(-1e300),
                                              Json(2147483648LL),
                                              Json(-2147483649LL),
                                              Json(18446744073709551615ULL),
                                              Json(-9223372036854775807LL - 1),
                                              Json(3.4028235e38),
                                              Json(1e-320),
                                              Json(4294967296.5)};
    return numbers;
}
} // namespace

const std::vector<DocumentMutator::Kind>& DocumentMutator::Kinds() {
    static const std::vector<Kind> kinds = {Kind::Truncate,  Kind::FlipBits,   Kind::WrongType,   Kind::DeleteKey,
                                            Kind::RenameKey, Kind::HugeNumber, Kind::DeepNesting, Kind::DuplicateEntry};
    return kinds;
}

const char* DocumentMutator::NameOf(Kind kind) {
    switch (kind) {
    case Kind::Truncate: return "truncate";
    case Kind::FlipBits: return "flip bits";
    case Kind::WrongType: return "wrong type";
    case Kind::DeleteKey: return "delete key";
    case Kind::RenameKey: return "rename key";
    case Kind::HugeNumber: return "huge number";
    case Kind::DeepNesting: return "deep nesting";
    case Kind::DuplicateEntry: return "duplicate entry";
    }
    return "?";
}

// Gives an index from 0 to count - 1. Zero is handled apart because count - 1 would wrap round to
// the largest size_t; the 0 it then gives is no valid index, so callers that index must rule out
// an empty container first.
std::size_t DocumentMutator::Below(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
}

// Lists the root and everything below it, level by level, with the vector serving as both queue
// and result: {"a": [1, 2], "b": 3} gives the document, the array, 3, 1, 2. The list is never
// empty. The pointers hold only until a container that owns their targets is changed.
std::vector<Json*> DocumentMutator::Values(Json& document) {
    std::vector<Json*> values{&document};
    // Goes by index because push_back may move the vector's storage. The is_structured test
    // matters too: a plain number or string iterates over itself, so without it the loop would
    // keep adding the same value.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]->is_structured()) {
            for (Json& child : *values[i]) {
                values.push_back(&child);
            }
        }
    }
    return values;
}

// The choice ignores the type of the value it will replace, so now and then the replacement has a
// fitting type.
Json DocumentMutator::WrongValue() {
    static const std::vector<Json> values = {Json(nullptr),
                                             Json(true),
                                             Json(false),
                                             Json(0),
                                             Json(-1),
                                             Json(1),
                                             Json(0.5),
                                             Json(3.5),
                                             Json(""),
                                             Json("x"),
                                             Json("@"),
                                             Json("@Nope"),
                                             Json("@Zombie/Nope"),
                                             Json("@Zombie/Model"),
                                             Json("Level1"),
                                             Json("Level1//A"),
                                             Json("/"),
                                             Json("#GGGGGG"),
                                             Json("Unit"),
                                             Json("Green"),
                                             Json("ZombieSettings"),
                                             Json("Palette"),
                                             Json::array(),
                                             Json::array({1}),
                                             Json::array({Json::array()}),
                                             Json::array({1, 2, 3}),
                                             Json::object(),
                                             Json({{"name", "x"}}),
                                             Json({{"Key", "Red"}, {"Value", 1}}),
                                             Json(std::string(10000, 'z'))};
    return values[Below(values.size())];
}

// The kinds that parse need valid JSON, as the parse throws otherwise. Their output is laid out
// afresh, so its spacing can differ from the input even when no place for the damage was found.
std::string DocumentMutator::Mutate(Kind kind, const std::string& text) {
    if (kind == Kind::Truncate) {
        // The length is at most size - 1, so at least one byte goes unless the text was already
        // empty.
        return text.substr(0, Below(text.size()));
    }
    if (kind == Kind::FlipBits) {
        std::string damaged = text;
        // One to four flips. Two of them can hit the same bit and cancel out, so the text may come
        // back unchanged.
        const std::size_t flips = 1 + Below(4);
        for (std::size_t i = 0; i < flips && !damaged.empty(); ++i) {
            damaged[Below(damaged.size())] ^= static_cast<char>(1u << Below(8));
        }
        return damaged;
    }
    Json document = Json::parse(text);
    std::vector<Json*> values = Values(document);
    // Drawn for every structural kind, even those that do not use it. Moving this draw would
    // change what a given seed produces.
    Json& target = *values[Below(values.size())];
    switch (kind) {
    case Kind::WrongType: target = WrongValue(); break;
    case Kind::DeleteKey:
    case Kind::RenameKey: {
        std::vector<Json*> objects;
        for (Json* value : values) {
            if (value->is_object() && !value->empty()) {
                objects.push_back(value);
            }
        }
        if (objects.empty()) {
            break;
        }
        Json& object = *objects[Below(objects.size())];
        auto member = std::next(object.begin(), static_cast<std::ptrdiff_t>(Below(object.size())));
        // The key and value are taken out before the erase, which ends the iterator's life. A
        // renamed key that already exists is overwritten: renaming "a" in {"a": 1, "ax": 2} leaves
        // {"ax": 1}.
        const std::string renamed = member.key() + "x";
        Json moved = std::move(member.value());
        object.erase(member);
        if (kind == Kind::RenameKey) {
            object[renamed] = std::move(moved);
        }
        break;
    }
    case Kind::HugeNumber: {
        std::vector<Json*> numbers;
        for (Json* value : values) {
            if (value->is_number()) {
                numbers.push_back(value);
            }
        }
        // A document without numbers gets the huge number in place of the value drawn above, which
        // may be the whole document.
        Json& number = numbers.empty() ? target : *numbers[Below(numbers.size())];
        number = HugeNumbers()[Below(HugeNumbers().size())];
        break;
    }
    case Kind::DeepNesting: {
        // 126 and 127 lie just under the 128 levels named in JsonDocumentParser's error message.
        // The levels around and inside the target add to them, so 127 wrappers around a document
        // three levels deep make 130.
        static const std::size_t depths[] = {3, 40, 126, 127, 200, 3000};
        const std::size_t depth = depths[Below(std::size(depths))];
        const bool inArrays = Below(2) == 0;
        // Built from the inside out. The target is only a moved-from slot until the finished nest
        // is put back into it.
        Json nested = std::move(target);
        for (std::size_t i = 0; i < depth; ++i) {
            nested = inArrays ? Json::array({std::move(nested)}) : Json({{"children", std::move(nested)}});
        }
        target = std::move(nested);
        break;
    }
    case Kind::DuplicateEntry: {
        std::vector<Json*> lists;
        for (Json* value : values) {
            if (value->is_array() && !value->empty()) {
                lists.push_back(value);
            }
        }
        if (!lists.empty()) {
            Json& list = *lists[Below(lists.size())];
            // The copy goes to the end, not beside its source: [1, 2, 3] may become [1, 2, 3, 1].
            // Growing the array can leave pointers in values stale, so they must not be used after
            // this.
            list.push_back(list[Below(list.size())]);
        }
        break;
    }
    default: break;
    }
    return document.dump(2);
}

} // namespace DataFuzz
